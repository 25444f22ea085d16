#pragma once

// How much of a sound a recording of a sink heard, in 10 ms windows that hold
// a sample louder than a voice's quiet: a loss that leaves silence in its
// place lowers the count, where the span from the first loud sample to the
// last passes it. A window straddles where its grid puts it, so each count is
// taken on the grid that finds the most; a play that lost nothing then counts
// as many as its sound, at any rate and any start.

#include <cstdint>
#include <span>

namespace testing_support {

// Loud windows of 16-bit samples of one channel at `rate`.
int loud_windows(std::span<const std::int16_t> samples, int rate);

struct HeardPlay {
    // From the recording's start to its first loud sample; negative when it
    // heard none.
    double first_sound_ms = -1;
    int loud_windows = 0;
    // No more than `loud_windows_missed_at_most` fewer than the sound's.
    bool whole = false;
};

// What a play of `sound` (at `sound_rate`) left in `recording` (at
// `recording_rate`), recorded from the call that played it on.
HeardPlay heard_play(std::span<const std::int16_t> recording, int recording_rate,
                     std::span<const std::int16_t> sound, int sound_rate);

// Windows a whole play may miss where the sink resamples it: one at each
// edge of a loud run whose loudest sample is near the quiet. Fewer than any
// clipped syllable's start.
constexpr int loud_windows_missed_at_most = 2;

} // namespace testing_support
