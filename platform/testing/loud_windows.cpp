/*
 * Measures how much of a sound survived in a recording by counting 10 ms windows that hold a loud
 * sample. heard_play cuts the recording to the samples between two calls, finds the first loud one
 * and times it both by arrival and by position. It then compares the cut's count with the sound's
 * own, each taken at its own rate, so neither needs resampling.
 */
#include "platform/testing/loud_windows.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace testing_support {

namespace {

// Louder than a voice's quiet between its words.
bool loud(std::int16_t sample) {
    return std::abs(sample) > 1000;
}

} // namespace

int loud_windows(std::span<const std::int16_t> samples, int rate) {
    const auto count = static_cast<std::ptrdiff_t>(samples.size());
    // Loud samples before each index.
    std::vector<std::ptrdiff_t> before(samples.size() + 1, 0);
    // Running totals make each window's test one comparison, whatever its length.
    for (std::ptrdiff_t i = 0; i < count; ++i)
        before[i + 1] = before[i] + (loud(samples[i]) ? 1 : 0);
    const auto any_loud = [&](std::ptrdiff_t from, std::ptrdiff_t to) {
        return before[std::min(to, count)] > before[from];
    };
    // Where window `k` of a grid starts: 10 ms each, in whole samples.
    const auto start = [&](int offset, std::ptrdiff_t k) { return offset + k * rate / 100; };
    int most = 0;
    // Tries each start within one window, rounded up: at 22050 Hz a window is 220.5 samples, so
    // 221 offsets, and windows alternate between 220 and 221 samples.
    for (int offset = 0; offset < (rate + 99) / 100; ++offset) {
        int windows = any_loud(0, offset) ? 1 : 0;
        for (std::ptrdiff_t k = 0; start(offset, k) < count; ++k)
            windows += any_loud(start(offset, k), start(offset, k + 1)) ? 1 : 0;
        most = std::max(most, windows);
    }
    return most;
}

HeardPlay heard_play(const SoundArrivals& heard, SoundArrivals::Clock::time_point call,
                     SoundArrivals::Clock::time_point until, int recording_rate,
                     std::span<const std::int16_t> sound, int sound_rate) {
    const auto recording = samples_of(heard.samples());
    const auto from = static_cast<std::size_t>(heard.first_at(call));
    // Keeps the length below from wrapping round when `until` falls before `call`.
    const auto to = std::max(from, static_cast<std::size_t>(heard.first_at(until)));
    const auto play = recording.subspan(from, to - from);
    HeardPlay played;
    const auto first = std::find_if(play.begin(), play.end(), loud);
    if (first == play.end())
        return played;
    played.first_sound_ms =
        std::chrono::duration<double, std::milli>(
            heard.arrival(static_cast<qint64>(from) + (first - play.begin())) - call)
            .count();
    played.first_sound_in_sink_ms = (first - play.begin()) * 1000.0 / recording_rate;
    played.loud_windows = loud_windows(play, recording_rate);
    // For a sound of 200 loud windows, 198 heard still count as whole and 197 do not.
    played.whole =
        played.loud_windows >= loud_windows(sound, sound_rate) - loud_windows_missed_at_most;
    return played;
}

// The span borrows the buffer of `pcm16` and must not outlive it; an odd last byte is left out.
std::span<const std::int16_t> samples_of(const QByteArray& pcm16) {
    static_assert(std::endian::native == std::endian::little);
    return {reinterpret_cast<const std::int16_t*>(pcm16.constData()),
            static_cast<std::size_t>(pcm16.size() / 2)};
}

} // namespace testing_support
