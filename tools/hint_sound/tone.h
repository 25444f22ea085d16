#pragma once

#include <cstdint>
#include <vector>

// The sample rate of the program's short sounds: ample for their notes and
// overtones, and small.
constexpr int tone_sample_rate = 22050;

// One note of a sound: its pitch glides from `from_hz` to `to_hz` while it
// lasts, and it dies away with `decay_seconds` after its attack.
struct Note {
    double from_hz;
    double to_hz;
    double seconds;
    double decay_seconds;
};

// How a sound is made: its notes one after the other, each with the same
// colour. The overtones are the weights of the second to fifth harmonics;
// `noise` mixes in a hiss, for a whoosh.
struct Tone {
    std::vector<Note> notes;
    double overtones[4] = {};
    double noise = 0;
    double loudest = 0.45;
};

// The tone as 16-bit mono samples. Every note fades in and out, so nothing
// clicks.
std::vector<std::int16_t> render_tone(const Tone& tone, int sample_rate);
