#pragma once

#include "platform/core/audio_output.h"

#include <memory>

namespace platform {

// An output straight to the sound server (PulseAudio, or PipeWire's
// PulseAudio service), for as long as it is open: a main loop thread and a
// stream of its own from open() to close(). Its stream asks for no latency:
// a sink that mixed ahead while idle takes back only as much as a new
// stream's latency allows, so a stream that asked for a short one would be
// heard only after the silence mixed before it, and nothing is gained on a
// sink that rewinds.
//
// Empty where no sound server answers.
std::unique_ptr<AudioOutput> make_pulse_audio_output();

} // namespace platform
