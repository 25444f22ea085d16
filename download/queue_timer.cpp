#include "download/queue_timer.h"

namespace drovane {

void QueueTimer::start(std::chrono::milliseconds period, std::function<void()> task) {
    if (thread_.joinable())
        return;
    stopping_ = false;
    thread_ = std::thread([this, period, task = std::move(task)] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, period, [&] { return stopping_; })) {
            lock.unlock();
            task();
            lock.lock();
        }
    });
}

void QueueTimer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

} // namespace drovane
