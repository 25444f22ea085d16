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
// sink that rewinds. It starts once the server's prebuffering is in or the
// end of the sound is told, and leaves once the server acknowledges its
// drain.
//
// Each open looks for the server anew and returns without waiting for its
// answer: where no server listens it fails at once; sound written meanwhile
// waits for the stream, and a server that does not answer within a short
// while ends every wait with false, as one that goes away does.
class ServerAudioOutput : public AudioOutput {
  public:
    // Whether the last open found a server listening, though it may have
    // refused the format.
    virtual bool found_server() const = 0;
};

std::unique_ptr<ServerAudioOutput> make_pulse_audio_output();

} // namespace platform
