/*
 * Puts the header together in file order, so that the sound bytes can follow directly behind it.
 */
#include "platform/core/wave_header.h"

#include <QtEndian>

namespace platform {

namespace {

void append_number(QByteArray& bytes, std::uint32_t number) {
    char le[4];
    qToLittleEndian(number, le);
    bytes.append(le, 4);
}

} // namespace

QByteArray wave_header(QByteArrayView format, std::uint32_t data_length, std::uint32_t fact) {
    Q_ASSERT(format.size() == 18);
    QByteArray bytes("RIFF");
    // The RIFF length leaves out its own tag and length field: 100 bytes of sound give 50 + 100 =
    // 150. The fixed 58 holds only for an 18-byte format.
    append_number(bytes, static_cast<std::uint32_t>(wave_header_size - 8) + data_length);
    bytes.append("WAVEfmt ");
    append_number(bytes, static_cast<std::uint32_t>(format.size()));
    bytes.append(format);
    bytes.append("fact");
    append_number(bytes, 4);
    append_number(bytes, fact);
    bytes.append("data");
    append_number(bytes, data_length);
    return bytes;
}

} // namespace platform
