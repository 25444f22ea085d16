#include "tools/hint_sound/hint_tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A rising major triad, high enough to stand out in a room, and soft enough
// not to startle: well below full scale at its loudest.
constexpr double notes[] = {1046.5, 1318.5, 1568.0};
constexpr double note_seconds = 0.1;
constexpr double attack_seconds = 0.006;
constexpr double release_seconds = 0.02;
constexpr double decay_seconds = 0.08;
constexpr double loudest = 0.45;
constexpr double overtone = 0.15;

// A half cosine from 0 to 1 over `length`: no corner where it starts or ends.
double smooth_ramp(double t, double length) {
    if (t >= length)
        return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

double envelope(double t) {
    return smooth_ramp(t, attack_seconds) * smooth_ramp(note_seconds - t, release_seconds) *
           std::exp(-t / decay_seconds);
}

} // namespace

std::vector<std::int16_t> rising_hint_tone(int sample_rate) {
    const int note_samples = static_cast<int>(std::lround(note_seconds * sample_rate));
    std::vector<std::int16_t> samples;
    samples.reserve(std::size(notes) * note_samples);
    for (const double frequency : notes) {
        for (int i = 0; i < note_samples; ++i) {
            const double t = double(i) / sample_rate;
            const double phase = 2 * std::numbers::pi * frequency * t;
            const double wave = (std::sin(phase) + overtone * std::sin(2 * phase)) / (1 + overtone);
            const double value = std::clamp(loudest * envelope(t) * wave, -1.0, 1.0);
            samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
        }
    }
    return samples;
}
