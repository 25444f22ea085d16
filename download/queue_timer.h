#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace drovane {

// Runs a task periodically on a thread of its own until stopped.
class QueueTimer {
  public:
    ~QueueTimer() { stop(); }

    // Does nothing when the timer runs already.
    void start(std::chrono::milliseconds period, std::function<void()> task);
    // Waits for a task in progress to end.
    void stop();

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace drovane
