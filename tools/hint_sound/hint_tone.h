#pragma once

#include <cstdint>
#include <vector>

// The sample rate of the hint: ample for notes below 2 kHz, and small.
constexpr int hint_sample_rate = 22050;

// The hint played before a recording of the learner starts: three short notes
// going up, 16-bit mono. Every note fades in and out, so nothing clicks.
std::vector<std::int16_t> rising_hint_tone(int sample_rate);
