#pragma once

#include <chrono>
#include <memory>
#include <pulse/pulseaudio.h>

namespace platform {

// A main loop thread with a context connected to the sound server, for as
// long as the object lives.
class PulseConnection {
  public:
    // How long a stream waits for a server that does not answer, on the
    // loop's own timer, before it fails.
    static constexpr auto answer_wait = std::chrono::seconds(2);

    // Starts connecting without waiting for the server's answer; nothing
    // when no server listens, which is known at once.
    static std::unique_ptr<PulseConnection> begin();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    pa_threaded_mainloop* loop() const { return loop_; }
    pa_context* context() const { return context_; }

    // Under the loop's lock: a timer on the loop that calls `expired` once
    // `answer_wait` has passed, for a stream whose server may never answer;
    // nothing when the loop cannot make one.
    pa_time_event* answer_deadline(pa_time_event_cb_t expired, void* userdata) const;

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

  private:
    PulseConnection();
    bool started();

    pa_threaded_mainloop* const loop_;
    pa_context* context_ = nullptr;
};

} // namespace platform
