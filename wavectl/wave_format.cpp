/*
 * Converts a wave format between its 18 little-endian bytes in a file and the record the control
 * works with, and gives the platform's shorter form of it.
 */
#include "wavectl/wave_format.h"

#include "platform/core/wave_file.h"

#include <QtEndian>

namespace sonarik {

namespace {

// The type of the field decides how many bytes are written, so changing a field's type in the
// record changes the file layout.
template <typename T> void append_number(QByteArray& bytes, T number) {
    char le[sizeof(T)];
    qToLittleEndian(number, le);
    bytes.append(le, sizeof(T));
}

} // namespace

WaveFormatRecord format_from_bytes(QByteArrayView bytes) {
    // A release build drops this check, so callers must see to the length themselves. The
    // platform's six fields take 16 bytes, and the extra size is read from the two after them.
    Q_ASSERT(bytes.size() >= format_record_size);
    const platform::WaveFormat played = platform::wave_format(bytes);
    return {played.format_tag,
            played.channels,
            played.samples_per_second,
            played.average_bytes_per_second,
            played.block_align,
            played.bits_per_sample,
            qFromLittleEndian<std::uint16_t>(bytes.data() + 16)};
}

// The order of the calls is the file layout: 2 + 2 + 4 + 4 + 2 + 2 + 2 = 18 bytes.
QByteArray format_bytes(const WaveFormatRecord& format) {
    QByteArray bytes;
    append_number(bytes, format.format_tag);
    append_number(bytes, format.channels);
    append_number(bytes, format.samples_per_second);
    append_number(bytes, format.average_bytes_per_second);
    append_number(bytes, format.block_align);
    append_number(bytes, format.bits_per_sample);
    append_number(bytes, format.extra_size);
    return bytes;
}

// Leaves out extra_size, for which the platform's format has no field.
platform::WaveFormat output_format(const WaveFormatRecord& format) {
    return {format.format_tag,         format.channels,
            format.samples_per_second, format.average_bytes_per_second,
            format.block_align,        format.bits_per_sample};
}

} // namespace sonarik
