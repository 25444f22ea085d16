#pragma once

#include "platform/core/audio_output.h"
#include "platform/core/wave_file.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

namespace sonarik {

// A sound's format as wave files hold it: the 18 bytes of the format record.
struct WaveFormatRecord {
    std::uint16_t format_tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samples_per_second = 0;
    std::uint32_t average_bytes_per_second = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits_per_sample = 0;
    std::uint16_t extra_size = 0;

    bool operator==(const WaveFormatRecord&) const = default;
};

constexpr int format_record_size = platform::wave_format_record_size;

// What the control records: PCM, one channel, 44100 samples of 16 bits.
constexpr WaveFormatRecord recording_format{1, 1, 44100, 88200, 2, 16, 0};

// Reads the record from the first 18 bytes of `bytes`, which must hold them.
WaveFormatRecord format_from_bytes(QByteArrayView bytes);
QByteArray format_bytes(const WaveFormatRecord& format);
platform::WaveFormat output_format(const WaveFormatRecord& format);

} // namespace sonarik
