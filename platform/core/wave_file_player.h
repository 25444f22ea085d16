#pragma once

#include "platform/core/audio_output.h"

#include <QString>
#include <functional>
#include <list>
#include <memory>
#include <mutex>

namespace platform {

// Plays wave files, each on a worker of its own that opens an output, plays
// the sound through and closes it again, so that a call never waits and the
// output is open only while it plays. Sounds started together play together.
// The workers end with stop() or when the object goes; a sound started
// after a stop is not played.
class WaveFilePlayer {
  public:
    using MakeOutput = std::function<std::unique_ptr<AudioOutput>()>;

    explicit WaveFilePlayer(MakeOutput make_output = make_audio_output);
    ~WaveFilePlayer();
    WaveFilePlayer(const WaveFilePlayer&) = delete;
    WaveFilePlayer& operator=(const WaveFilePlayer&) = delete;

    // Starts the file; false when it cannot be read or holds no sound that
    // an output plays.
    bool play(const QString& wave_file);

    // Ends every sound under way and waits for its worker; the wait is
    // short, as an output's open never waits for the server's answer.
    void stop();

  private:
    struct Sound;

    // Joins the workers whose sounds have ended; under the lock.
    void forget_ended();

    MakeOutput make_output_;
    std::mutex mutex_;
    bool stopped_ = false;
    std::list<Sound> sounds_;
};

} // namespace platform
