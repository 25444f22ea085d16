#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testing_http {

// A test server's workers, started only as connections come, up to `most`:
// a pool made whole at the start delays the first answer by as many thread
// starts, seconds under a sanitizer on a loaded machine. Workers stay until
// shutdown(), which lets them finish the connections already taken.
class GrowingThreadPool : public httplib::TaskQueue {
  public:
    explicit GrowingThreadPool(std::size_t most) : most_(most) {}
    ~GrowingThreadPool() override { shutdown(); }
    GrowingThreadPool(const GrowingThreadPool&) = delete;
    GrowingThreadPool& operator=(const GrowingThreadPool&) = delete;

    void enqueue(std::function<void()> job) override;
    void shutdown() override;

  private:
    void work();

    const std::size_t most_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    bool shutting_down_ = false;
};

} // namespace testing_http
