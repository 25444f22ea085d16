#include "tools/hint_sound/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double attack_seconds = 0.006;
constexpr double release_seconds = 0.02;

// A half cosine from 0 to 1 over `length`: no corner where it starts or ends.
double smooth_ramp(double t, double length) {
    if (t >= length)
        return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

double envelope(const Note& note, double t) {
    return smooth_ramp(t, attack_seconds) * smooth_ramp(note.seconds - t, release_seconds) *
           std::exp(-t / note.decay_seconds);
}

// A fixed hiss, so that the same table always makes the same files.
class Hiss {
  public:
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        const double white = double(state_ >> 8) / double(1u << 24) * 2 - 1;
        // Softened by a one-pole low pass: a breath rather than a crackle.
        soft_ += 0.35 * (white - soft_);
        return soft_ * 2;
    }

  private:
    std::uint32_t state_ = 12345;
    double soft_ = 0;
};

} // namespace

std::vector<std::int16_t> render_tone(const Tone& tone, int sample_rate) {
    double weight = 1;
    for (const double overtone : tone.overtones)
        weight += overtone;
    std::vector<std::int16_t> samples;
    Hiss hiss;
    for (const Note& note : tone.notes) {
        const int count = static_cast<int>(std::lround(note.seconds * sample_rate));
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            const double t = double(i) / sample_rate;
            const double hz = note.from_hz + (note.to_hz - note.from_hz) * t / note.seconds;
            double wave = std::sin(phase);
            for (int h = 0; h < 4; ++h)
                wave += tone.overtones[h] * std::sin((h + 2) * phase);
            wave = wave / weight * (1 - tone.noise) + tone.noise * hiss.next();
            const double value = std::clamp(tone.loudest * envelope(note, t) * wave, -1.0, 1.0);
            samples.push_back(static_cast<std::int16_t>(std::lround(value * 32767)));
            phase += 2 * std::numbers::pi * hz / sample_rate;
        }
    }
    return samples;
}
