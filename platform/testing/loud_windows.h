#pragma once

// How much of a sound a recording of a sink heard, in 10 ms windows that hold
// a sample louder than a voice's quiet: a loss that leaves silence in its
// place lowers the count, where the span from the first loud sample to the
// last passes it. A window straddles where its grid puts it, so each count is
// taken on the grid that finds the most; a play that lost nothing then counts
// as many as its sound, at any rate and any start.

#include "platform/testing/sound_arrivals.h"

#include <QByteArray>
#include <cstdint>
#include <span>

namespace testing_support {

// Loud windows of 16-bit samples of one channel at `rate`.
int loud_windows(std::span<const std::int16_t> samples, int rate);

struct HeardPlay {
    // From the call to when the recorder was handed the first loud sample
    // after it; negative when it heard none.
    double first_sound_ms = -1;
    // From the first sample handed on after the call to the first loud one,
    // in the sink's own time: what the sink played or had mixed ahead before
    // the sound, which a sink that mixes ahead hands on in bursts, so that
    // the first may come sooner than this.
    double first_sound_in_sink_ms = -1;
    int loud_windows = 0;
    // No more than `loud_windows_missed_at_most` fewer than the sound's.
    bool whole = false;
};

// What a play of `sound` (at `sound_rate`) left in what a recorder of the
// sink's monitor `heard` (at `recording_rate`), from what came at its `call`
// to what came at `until` (the next play's call).
HeardPlay heard_play(const SoundArrivals& heard, SoundArrivals::Clock::time_point call,
                     SoundArrivals::Clock::time_point until, int recording_rate,
                     std::span<const std::int16_t> sound, int sound_rate);

// The 16-bit samples of one channel that `pcm16` holds.
std::span<const std::int16_t> samples_of(const QByteArray& pcm16);

// Windows a whole play may miss where the sink resamples it: one at each
// edge of a loud run whose loudest sample is near the quiet. Fewer than any
// clipped syllable's start.
constexpr int loud_windows_missed_at_most = 2;

} // namespace testing_support
