#pragma once

#include "platform/core/audio_input.h"

#include <memory>

namespace platform {

// An input straight from the sound server's default source, with a main loop
// thread and a record stream of its own from open() to close(). A server
// that dies or restarts, or a source taken away, ends the stream: the input
// is then gone, and keeps what it gathered.
//
// Empty where no sound server answers now.
std::unique_ptr<AudioInput> make_pulse_audio_input();

} // namespace platform
