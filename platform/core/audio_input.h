#pragma once

#include "platform/core/audio_output.h"

#include <QByteArray>
#include <memory>

namespace platform {

// Where recorded sound comes from. Sound gathers while the input runs and
// waits until the caller takes it; all calls come from one thread.
class AudioInput {
  public:
    virtual ~AudioInput() = default;
    // Starts recording in `format`; false when no device takes it. An input
    // that waits for a sound server's answer returns at once, and is then
    // ready, or gone within the server's time to answer.
    virtual bool open(const WaveFormat& format) = 0;
    // True once sound comes in.
    virtual bool ready() = 0;
    // Bytes recorded and not yet taken.
    virtual qint64 available() = 0;
    // Takes up to `most` of the recorded bytes, oldest first.
    virtual QByteArray take(qint64 most) = 0;
    // Stops or goes on gathering sound; what was gathered stays.
    virtual void set_paused(bool paused) = 0;
    // True once the device or the sound server went away: nothing more comes,
    // and what was gathered can still be taken.
    virtual bool gone() = 0;
    // Stops recording and drops the sound not taken.
    virtual void close() = 0;
};

// The machine's default sound input: the sound server's where one listens,
// else Qt's; where there is none, an input that cannot be opened. Qt's
// devices are looked for only where no server listens: its own lookup waits
// long for a server that takes the connection and never answers.
std::unique_ptr<AudioInput> make_audio_input();

} // namespace platform
