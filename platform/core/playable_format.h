#pragma once

#include "platform/core/audio_output.h"

#include <optional>

namespace platform {

// Whether a format gives each buffer a length in time.
bool is_timed(const WaveFormat& format);

// The samples the outputs play.
enum class SampleKind { unsigned8, signed16, signed32, float32 };

// The kind of a format's samples; none for a kind no output plays or a
// format that is not timed.
std::optional<SampleKind> playable_sample_kind(const WaveFormat& format);

} // namespace platform
