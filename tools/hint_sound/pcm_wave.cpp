/*
 * Builds a wave file in memory: the 44-byte header field by field, then the samples, all
 * little-endian whatever the host's byte order.
 */
#include "tools/hint_sound/pcm_wave.h"

#include <QtEndian>

namespace {

// Number sets how many bytes are written, so callers name the type explicitly; a bare literal
// would be written as a four-byte int.
template <typename Number> void append(QByteArray& bytes, Number number) {
    char le[sizeof(Number)];
    qToLittleEndian(number, le);
    bytes.append(le, sizeof le);
}

} // namespace

QByteArray pcm_wave(const std::vector<std::int16_t>& samples, int sample_rate) {
    const quint32 data_length = static_cast<quint32>(samples.size() * 2);
    const quint16 block_align = 2;
    QByteArray bytes("RIFF");
    // 36 is the rest of the header: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
    // head.
    append<quint32>(bytes, 36 + data_length);
    bytes.append("WAVEfmt ");
    append<quint32>(bytes, 16);
    append<quint16>(bytes, 1); // integer PCM
    append<quint16>(bytes, 1); // one channel
    append<quint32>(bytes, static_cast<quint32>(sample_rate));
    append<quint32>(bytes, static_cast<quint32>(sample_rate) * block_align);
    append<quint16>(bytes, block_align);
    append<quint16>(bytes, 16);
    bytes.append("data");
    append<quint32>(bytes, data_length);
    for (const std::int16_t sample : samples)
        append<qint16>(bytes, sample);
    return bytes;
}
