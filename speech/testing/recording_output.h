#pragma once

#include "platform/core/audio_output.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vocalith_testing {

// Audio outputs that play through real ones (silence in real time, say) and
// record what passes: the buffers written, whether an output is open, and
// the playback thread's waits, so a test sees when that thread has let go.
class RecordingOutputs {
  public:
    using Factory = std::function<std::unique_ptr<platform::AudioOutput>()>;

    explicit RecordingOutputs(Factory make_real);

    Factory factory() const;

    // Every buffer written, in order.
    std::vector<QByteArray> written() const;
    bool is_open() const;
    // Waits for a buffer to play that are going on now.
    int waits_in_progress() const;
    // Waits that ended because the output closed: one for each playback
    // thread that has ended.
    int waits_ended() const;

    struct State {
        mutable std::mutex mutex;
        bool open = false;
        int waiting = 0;
        int ended = 0;
        std::vector<QByteArray> written;
    };

  private:
    Factory make_real_;
    std::shared_ptr<State> state_;
};

} // namespace vocalith_testing
