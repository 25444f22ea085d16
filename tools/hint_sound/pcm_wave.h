#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// A whole wave file: 16-bit PCM, one channel, `samples` at `sample_rate`.
QByteArray pcm_wave(const std::vector<std::int16_t>& samples, int sample_rate);
