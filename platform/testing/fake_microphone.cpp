/*
 * Stands in for a recording device whose sound comes from the test. FakeMicrophone and the inputs
 * from its factory share one State: capture appends to the gathered bytes, and the input's take
 * removes them from the front. The State has no lock, so both sides belong on one thread.
 */
#include "platform/testing/fake_microphone.h"

namespace testing_support {

namespace {

class FakeInput final : public platform::AudioInput {
  public:
    explicit FakeInput(std::shared_ptr<FakeMicrophone::State> state) : state_(std::move(state)) {}
    // The State is shared, so an input destroyed after another has opened closes that one too.
    ~FakeInput() override { close(); }

    bool open(const platform::WaveFormat&) override {
        if (state_->refuse)
            return false;
        state_->open = true;
        state_->paused = false;
        state_->gone = false;
        state_->gathered.clear();
        return true;
    }

    bool ready() override { return state_->open; }

    qint64 available() override { return state_->gathered.size(); }

    QByteArray take(qint64 most) override {
        // With 10 bytes gathered, take(4) returns the first 4 and leaves 6; when fewer than `most`
        // are there, it returns what there is.
        const QByteArray taken = state_->gathered.left(most);
        state_->gathered.remove(0, taken.size());
        return taken;
    }

    void set_paused(bool paused) override { state_->paused = state_->open && paused; }

    bool gone() override { return state_->gone; }

    void close() override {
        state_->open = false;
        state_->paused = false;
        state_->gone = false;
        state_->gathered.clear();
    }

  private:
    std::shared_ptr<FakeMicrophone::State> state_;
};

} // namespace

FakeMicrophone::FakeMicrophone() : state_(std::make_shared<State>()) {}

std::function<std::unique_ptr<platform::AudioInput>()> FakeMicrophone::factory() const {
    // Captures the State and not the microphone, so the factory may outlive the object it came
    // from.
    return [state = state_] { return std::make_unique<FakeInput>(state); };
}

bool FakeMicrophone::capture(const QByteArray& sound) {
    if (!state_->open || state_->paused || state_->gone)
        return false;
    state_->gathered.append(sound);
    return true;
}

} // namespace testing_support
