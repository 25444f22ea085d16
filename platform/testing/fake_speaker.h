#pragma once

#include "platform/core/audio_output.h"

#include <QByteArray>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace testing_support {

// Audio outputs whose buffers finish playing only when the test says so:
// the test is the clock. All outputs it makes report here; one is open at a
// time.
class FakeSpeaker {
  public:
    FakeSpeaker();

    std::function<std::unique_ptr<platform::AudioOutput>()> factory() const;

    // Lets the oldest waiting buffer finish and returns once the player has
    // dealt with it (it waits for the next buffer, or the output closed).
    // False when no buffer waits or the output is paused.
    bool play_next();

    // Every buffer written since the last clear, in order.
    std::vector<QByteArray> written() const;
    void clear_written();
    std::size_t waiting() const;
    bool is_open() const;
    bool is_paused() const;
    // Whether the player said that nothing follows what it wrote.
    bool sound_ended() const;
    // The next opens fail, as for a format the device refuses.
    void refuse_format();

    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        bool refuse = false;
        bool paused = false;
        bool ended = false;
        bool player_waiting = false;
        int released = 0;
        std::size_t waiting = 0;
        std::vector<QByteArray> written;
    };

  private:
    std::shared_ptr<State> state_;
};

} // namespace testing_support
