/*
 * Forwards audio output calls to a real output and notes the outcomes in a State shared with the
 * RecordingOutputs that a test queries. The mutex is never held while the real output runs, so a
 * blocked wait holds up neither close() nor the queries. Outcomes are noted after the real call
 * returns, so a query can lag behind it.
 */
#include "speech/testing/recording_output.h"

namespace vocalith_testing {

namespace {

class RecordingOutput final : public platform::AudioOutput {
  public:
    RecordingOutput(std::unique_ptr<platform::AudioOutput> real,
                    std::shared_ptr<RecordingOutputs::State> state)
        : real_(std::move(real)), state_(std::move(state)) {}

    bool open(const platform::WaveFormat& format) override {
        const bool opened = real_->open(format);
        std::lock_guard lock(state_->mutex);
        state_->open = opened;
        return opened;
    }

    bool write(const QByteArray& sound) override {
        const bool taken = real_->write(sound);
        std::lock_guard lock(state_->mutex);
        if (taken)
            state_->written.push_back(sound);
        return taken;
    }

    bool wait_played() override {
        {
            // Counted before the call that may block, in a scope of its own to release the lock;
            // otherwise waits_in_progress() would block until the wait ended.
            std::lock_guard lock(state_->mutex);
            ++state_->waiting;
        }
        const bool played = real_->wait_played();
        std::lock_guard lock(state_->mutex);
        --state_->waiting;
        // Waits that return true, true, then false add 1 to ended and leave waiting where it
        // began.
        if (!played)
            ++state_->ended;
        return played;
    }

    void set_paused(bool paused) override { real_->set_paused(paused); }

    void end_of_sound() override { real_->end_of_sound(); }

    void close() override {
        real_->close();
        std::lock_guard lock(state_->mutex);
        state_->open = false;
    }

  private:
    std::unique_ptr<platform::AudioOutput> real_;
    std::shared_ptr<RecordingOutputs::State> state_;
};

} // namespace

RecordingOutputs::RecordingOutputs(Factory make_real)
    : make_real_(std::move(make_real)), state_(std::make_shared<State>()) {}

RecordingOutputs::Factory RecordingOutputs::factory() const {
    // The captured copies let outputs outlive this object; with several outputs, open holds
    // whatever the last open() or close() set.
    return [make_real = make_real_, state = state_] {
        return std::make_unique<RecordingOutput>(make_real(), state);
    };
}

std::vector<QByteArray> RecordingOutputs::written() const {
    std::lock_guard lock(state_->mutex);
    return state_->written;
}

bool RecordingOutputs::is_open() const {
    std::lock_guard lock(state_->mutex);
    return state_->open;
}

int RecordingOutputs::waits_in_progress() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiting;
}

int RecordingOutputs::waits_ended() const {
    std::lock_guard lock(state_->mutex);
    return state_->ended;
}

} // namespace vocalith_testing
