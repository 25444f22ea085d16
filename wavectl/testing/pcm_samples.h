#pragma once

#include "wavectl/wave_file.h"
#include "wavectl/wave_format.h"

#include <QByteArray>
#include <QtEndian>
#include <vector>

namespace sonarik_testing {

// The formats most tests play and draw.
inline constexpr sonarik::WaveFormatRecord mono16{1, 1, 44100, 88200, 2, 16, 0};
inline constexpr sonarik::WaveFormatRecord stereo16{1, 2, 44100, 176400, 4, 16, 0};
inline constexpr sonarik::WaveFormatRecord mono8{1, 1, 22050, 22050, 1, 8, 0};

// 16-bit samples as a wave file holds them: little-endian, one after another.
inline QByteArray pcm16_samples(const std::vector<qint16>& values) {
    QByteArray bytes(qsizetype(values.size()) * 2, '\0');
    for (std::size_t i = 0; i < values.size(); ++i)
        qToLittleEndian(values[i], bytes.data() + 2 * i);
    return bytes;
}

// Writes `seconds` of silence as 8-bit mono at 8 kHz, the smallest sound a
// test can play; gives what write_wave_file gives.
inline int write_silence(const QString& path, double seconds) {
    constexpr sonarik::WaveFormatRecord mono8_8k{1, 1, 8000, 8000, 1, 8, 0};
    return sonarik::write_wave_file(path, mono8_8k, QByteArray(qsizetype(seconds * 8000), '\x80'));
}

} // namespace sonarik_testing
