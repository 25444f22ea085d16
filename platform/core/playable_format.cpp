/*
 * Maps a wave format to a sample kind by its tag and sample width, once is_timed has turned away a
 * zero channel count, rate, block size or byte rate.
 */
#include "platform/core/playable_format.h"

namespace platform {

bool is_timed(const WaveFormat& format) {
    return format.channels > 0 && format.samples_per_second > 0 && format.block_align > 0 &&
           format.average_bytes_per_second > 0;
}

std::optional<SampleKind> playable_sample_kind(const WaveFormat& format) {
    if (!is_timed(format))
        return std::nullopt;
    if (format.format_tag == 1) {
        switch (format.bits_per_sample) {
        case 8:
            return SampleKind::unsigned8;
        case 16:
            return SampleKind::signed16;
        case 32:
            return SampleKind::signed32;
        default:
            return std::nullopt;
        }
    }
    // Tag 3 passes with 32 bits alone; with 64 it ends in nullopt, as tag 1 does with 24.
    if (format.format_tag == 3 && format.bits_per_sample == 32)
        return SampleKind::float32;
    return std::nullopt;
}

} // namespace platform
