#include "platform/testing/loud_windows.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {

using testing_support::heard_play;
using Samples = std::vector<std::int16_t>;

constexpr int voice_rate = 22050;
constexpr int sink_rate = 44100;

Samples silence(int ms, int rate) {
    return Samples(static_cast<std::size_t>(ms) * rate / 1000, 0);
}

// A sentence as a voice reads it: 95 ms of quiet, then twelve syllables of
// 270 ms (the first) down to 150 ms with 60 to 120 ms between them, about
// 3.7 s in all.
Samples sentence() {
    Samples sound = silence(95, voice_rate);
    for (int syllable = 0; syllable < 12; ++syllable) {
        const int samples = (270 - 10 * ((syllable * 7) % 13)) * voice_rate / 1000;
        for (int i = 0; i < samples; ++i)
            sound.push_back(static_cast<std::int16_t>(
                std::lround(8000 * std::sin(2 * std::numbers::pi * 220 * i / voice_rate))));
        const Samples gap = silence(60 + 10 * ((syllable * 5) % 7), voice_rate);
        sound.insert(sound.end(), gap.begin(), gap.end());
    }
    return sound;
}

// The sound as the sink's monitor hands it on, at the sink's rate.
Samples at_sink_rate(const Samples& sound) {
    Samples heard;
    for (const std::int16_t sample : sound)
        heard.insert(heard.end(), sink_rate / voice_rate, sample);
    return heard;
}

// The sound heard from `lead_ms` after the call on, with `change` made to it
// at the sink's rate, then half a second of quiet.
template <typename Change> Samples recording(int lead_ms, Change change) {
    Samples heard = silence(lead_ms, sink_rate);
    Samples played = at_sink_rate(sentence());
    change(played);
    heard.insert(heard.end(), played.begin(), played.end());
    const Samples after = silence(500, sink_rate);
    heard.insert(heard.end(), after.begin(), after.end());
    return heard;
}

std::size_t at_ms(int ms) {
    return static_cast<std::size_t>(ms) * sink_rate / 1000;
}

// Silence where the sink lost the sound from `from_ms` of it to `to_ms`.
auto lost(int from_ms, int to_ms) {
    return [=](Samples& played) {
        std::fill(played.begin() + at_ms(from_ms), played.begin() + at_ms(to_ms), 0);
    };
}

using Clock = testing_support::SoundArrivals::Clock;
const Clock::time_point call{std::chrono::hours(1)};

// What a recorder heard: a whole play before the call, `from_call` from it
// on, and the next play's sound from `until` on, each piece of 10 ms handed
// on 3 ms after the sink played its last sample, or, `handed_on_at_once`,
// those of `from_call` all 6 ms after the call, as a sink that mixes ahead
// hands on a burst.
testing_support::SoundArrivals heard_around(const Samples& from_call, Clock::time_point& until,
                                            bool handed_on_at_once = false) {
    const Samples before = recording(0, [](Samples&) {});
    Samples all = before;
    all.insert(all.end(), from_call.begin(), from_call.end());
    all.insert(all.end(), before.begin(), before.end());
    testing_support::SoundArrivals heard;
    const auto played_at = [&](std::size_t index) {
        return call + std::chrono::microseconds((static_cast<std::int64_t>(index) -
                                                 static_cast<std::int64_t>(before.size())) *
                                                1'000'000 / sink_rate);
    };
    const auto handed_on = [&](std::size_t end) {
        return handed_on_at_once && end > before.size() && end <= before.size() + from_call.size()
                   ? call + std::chrono::milliseconds(6)
                   : played_at(end) + std::chrono::milliseconds(3);
    };
    for (std::size_t end = sink_rate / 100; end <= all.size(); end += sink_rate / 100)
        heard.add(reinterpret_cast<const char*>(all.data() + end - sink_rate / 100),
                  sink_rate / 100 * 2, handed_on(end));
    until = played_at(before.size() + from_call.size());
    return heard;
}

TEST(HeardPlay, IsWholeOnlyWhenItLostNoneOfItsSoundsLoudWindows) {
    const auto as_played = [](Samples&) {};
    const struct {
        std::string name;
        Samples heard;
        bool whole;
        double first_sound_ms;
    } cases[] = {
        {"whole", recording(300, as_played), true, 395},
        {"whole, the stream ran dry and played on after 400 ms",
         recording(
             300,
             [](Samples& played) { played.insert(played.begin() + at_ms(1500), at_ms(400), 0); }),
         true, 395},
        {"1.7 s lost in the middle, silence in its place", recording(300, lost(1000, 2700)), false,
         395},
        {"the first syllable's first 60 ms clipped", recording(300, lost(95, 155)), false, 455},
        {"the first syllable's first 250 ms clipped", recording(300, lost(95, 345)), false, 645},
        {"the last 300 ms cut", recording(300, lost(3300, 3600)), false, 395},
        {"nothing heard", silence(4000, sink_rate), false, -1},
    };
    const Samples sound = sentence();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Clock::time_point until;
        const auto heard =
            heard_play(heard_around(row.heard, until), call, until, sink_rate, sound, voice_rate);
        EXPECT_EQ(heard.whole, row.whole) << heard.loud_windows << " loud windows of "
                                          << testing_support::loud_windows(sound, voice_rate);
        EXPECT_NEAR(heard.first_sound_ms, row.first_sound_ms, 10);
        EXPECT_NEAR(heard.first_sound_in_sink_ms, row.first_sound_ms, 10);
    }
}

TEST(HeardPlay, AFirstSoundHandedOnInABurstIsTimedByItsComingAndInTheSinksTime) {
    Clock::time_point until;
    const auto heard = heard_play(heard_around(recording(700, [](Samples&) {}), until, true), call,
                                  until, sink_rate, sentence(), voice_rate);
    EXPECT_TRUE(heard.whole);
    EXPECT_NEAR(heard.first_sound_ms, 6, 1);
    EXPECT_NEAR(heard.first_sound_in_sink_ms, 795, 10);
}

} // namespace
