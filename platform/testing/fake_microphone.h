#pragma once

#include "platform/core/audio_input.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace testing_support {

// Audio inputs that record only what the test hands them: the test is the
// clock. All inputs it makes report here; one is open at a time.
class FakeMicrophone {
  public:
    FakeMicrophone();

    std::function<std::unique_ptr<platform::AudioInput>()> factory() const;

    // Sound arriving at an open, running input; false when it is closed or
    // paused, and the sound is lost.
    bool capture(const QByteArray& sound);
    bool is_open() const { return state_->open; }
    bool is_paused() const { return state_->paused; }
    // The next opens fail, as where there is no device.
    void refuse() { state_->refuse = true; }
    // The device goes away under the open input, which keeps what it gathered.
    void lose() { state_->gone = state_->open; }

    struct State {
        bool open = false;
        bool paused = false;
        bool refuse = false;
        bool gone = false;
        QByteArray gathered;
    };

  private:
    std::shared_ptr<State> state_;
};

} // namespace testing_support
