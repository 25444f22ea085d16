/*
 * Stands in for a sound device that finishes a buffer only when told to. The player writes buffers
 * and blocks in wait_played, while the test calls play_next from another thread to release one
 * buffer and wait for the player's reaction. One mutex guards the shared State, and one condition
 * variable wakes both sides.
 */
#include "platform/testing/fake_speaker.h"

namespace testing_support {

namespace {

class FakeOutput final : public platform::AudioOutput {
  public:
    explicit FakeOutput(std::shared_ptr<FakeSpeaker::State> state) : state_(std::move(state)) {}

    bool open(const platform::WaveFormat&) override {
        std::lock_guard lock(state_->mutex);
        if (state_->refuse)
            return false;
        // Clears what belongs to the last opening but not `written`, which gathers buffers across
        // openings until clear_written.
        state_->open = true;
        state_->paused = false;
        state_->ended = false;
        state_->waiting = 0;
        state_->released = 0;
        return true;
    }

    bool write(const QByteArray& sound) override {
        std::lock_guard lock(state_->mutex);
        if (!state_->open)
            return false;
        state_->written.push_back(sound);
        ++state_->waiting;
        return true;
    }

    bool wait_played() override {
        std::unique_lock lock(state_->mutex);
        state_->player_waiting = true;
        state_->changed.notify_all();
        // Ends with a released buffer or a closed output. Closing wins: the result is then false
        // even if a release is pending.
        state_->changed.wait(lock, [&] { return !state_->open || state_->released > 0; });
        state_->player_waiting = false;
        if (!state_->open)
            return false;
        --state_->released;
        --state_->waiting;
        return true;
    }

    void set_paused(bool paused) override {
        std::lock_guard lock(state_->mutex);
        state_->paused = state_->open && paused;
    }

    void end_of_sound() override {
        std::lock_guard lock(state_->mutex);
        state_->ended = state_->open;
    }

    void close() override {
        std::lock_guard lock(state_->mutex);
        // Drops the buffers still waiting and wakes both sides, so neither a blocked wait_played
        // nor a blocked play_next hangs on a closed output.
        state_->open = false;
        state_->waiting = 0;
        state_->changed.notify_all();
    }

  private:
    std::shared_ptr<FakeSpeaker::State> state_;
};

} // namespace

FakeSpeaker::FakeSpeaker() : state_(std::make_shared<State>()) {}

std::function<std::unique_ptr<platform::AudioOutput>()> FakeSpeaker::factory() const {
    return [state = state_] { return std::make_unique<FakeOutput>(state); };
}

bool FakeSpeaker::play_next() {
    std::unique_lock lock(state_->mutex);
    if (!state_->open || state_->paused || state_->waiting == 0)
        return false;
    // With 2 buffers waiting, `released` goes to 1; the player wakes, brings it back to 0 and
    // `waiting` to 1, and play_next returns when the player waits again.
    ++state_->released;
    state_->changed.notify_all();
    // `player_waiting` may still be true from before the player woke, so it counts only once
    // `released` is back to 0.
    state_->changed.wait(
        lock, [&] { return !state_->open || (state_->released == 0 && state_->player_waiting); });
    return true;
}

void FakeSpeaker::refuse_format() {
    std::lock_guard lock(state_->mutex);
    // Stays set, so all later opens fail; an output already open is not affected.
    state_->refuse = true;
}

std::vector<QByteArray> FakeSpeaker::written() const {
    std::lock_guard lock(state_->mutex);
    return state_->written;
}

void FakeSpeaker::clear_written() {
    std::lock_guard lock(state_->mutex);
    state_->written.clear();
}

std::size_t FakeSpeaker::waiting() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiting;
}

bool FakeSpeaker::is_open() const {
    std::lock_guard lock(state_->mutex);
    return state_->open;
}

bool FakeSpeaker::is_paused() const {
    std::lock_guard lock(state_->mutex);
    return state_->paused;
}

bool FakeSpeaker::sound_ended() const {
    std::lock_guard lock(state_->mutex);
    return state_->ended;
}

} // namespace testing_support
