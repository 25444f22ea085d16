#pragma once

#include <chrono>
#include <memory>
#include <pulse/pulseaudio.h>
#include <thread>

namespace platform {

// A main loop thread with a context connected to the sound server, for as
// long as the object lives.
class PulseConnection {
  public:
    // How long a server that does not answer holds up a connection or a
    // stream.
    static constexpr auto answer_wait = std::chrono::seconds(2);

    // Starts connecting without waiting for the server's answer; nothing
    // when no server listens, which is known at once.
    static std::unique_ptr<PulseConnection> begin();
    // Nothing when no server answers within the wait.
    static std::unique_ptr<PulseConnection> connect();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    pa_threaded_mainloop* loop() const { return loop_; }
    pa_context* context() const { return context_; }

    // Holds the loop's lock: its callbacks run under it.
    class Lock {
      public:
        explicit Lock(const PulseConnection& connection) : loop_(connection.loop_) {
            pa_threaded_mainloop_lock(loop_);
        }
        ~Lock() { pa_threaded_mainloop_unlock(loop_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        pa_threaded_mainloop* loop_;
    };

    // Under the lock: waits until `ready` holds, or time runs out.
    template <class Ready> bool wait_until(Ready ready) {
        const auto deadline = std::chrono::steady_clock::now() + answer_wait;
        while (!ready()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            pa_threaded_mainloop_unlock(loop_);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            pa_threaded_mainloop_lock(loop_);
        }
        return true;
    }

    // Under the lock: whether `stream`, just connected, became ready within
    // the wait.
    bool wait_ready(pa_stream* stream) {
        return wait_until([stream] {
                   const pa_stream_state_t state = pa_stream_get_state(stream);
                   return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
               }) &&
               pa_stream_get_state(stream) == PA_STREAM_READY;
    }

  private:
    PulseConnection();
    bool started();

    pa_threaded_mainloop* const loop_;
    pa_context* context_ = nullptr;
};

} // namespace platform
