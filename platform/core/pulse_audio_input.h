#pragma once

#include "platform/core/audio_input.h"

#include <memory>

namespace platform {

// An input straight from the sound server's default source, with a main loop
// thread and a record stream of its own from open() to close(). An open does
// not wait for the server's answer: the input is ready once the stream is,
// and gone when the server does not make it ready within its time to answer.
// A server that dies or restarts, or a source taken away, ends the stream:
// the input is then gone, and keeps what it gathered.
//
// Empty where no sound server listens now, which is known at once.
std::unique_ptr<AudioInput> make_pulse_audio_input();

} // namespace platform
