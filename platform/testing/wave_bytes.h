/*
 * Builds wave data in memory: `tone_samples` makes the sound, and `wave_bytes` puts a header
 * before it, given a format that matches.
 */
#pragma once

#include "platform/core/audio_output.h"
#include "platform/core/wave_header.h"

#include <QByteArray>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace testing_support {

// A wave file of `data` in `format`, with the 58-byte header.
inline QByteArray wave_bytes(const platform::WaveFormat& format, const QByteArray& data) {
    // The fields fill bytes 0 to 15; the last two, the size of any extra format data, stay zero.
    QByteArray record(18, '\0');
    char* at = record.data();
    qToLittleEndian(format.format_tag, at);
    qToLittleEndian(format.channels, at + 2);
    qToLittleEndian(format.samples_per_second, at + 4);
    qToLittleEndian(format.average_bytes_per_second, at + 8);
    qToLittleEndian(format.block_align, at + 12);
    qToLittleEndian(format.bits_per_sample, at + 14);
    const auto length = static_cast<std::uint32_t>(data.size());
    return platform::wave_header(record, length, length) + data;
}

// `samples` of a loud sine tone, 16 bits, one channel.
inline QByteArray tone_samples(int hertz, int rate, int samples) {
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        // The peak of 12000 fits in 16 bits. At 441 hertz and a rate of 44100 a wave takes 100
        // samples: sample 0 is 0 and sample 25 is 12000.
        const auto value = static_cast<qint16>(
            std::lround(12000 * std::sin(2 * std::numbers::pi * hertz * i / rate)));
        qToLittleEndian(value, pcm.data() + 2 * i);
    }
    return pcm;
}

} // namespace testing_support
