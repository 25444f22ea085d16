/*
 * Runs queued jobs on threads added when the queue outgrows the idle workers, with one mutex over
 * the shared state.
 */
#include "platform/testing/growing_thread_pool.h"

namespace testing_http {

void GrowingThreadPool::enqueue(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // A notified worker counts as idle until it wakes: with one idle, a second queued job makes 2
    // > 1 and starts another.
    if (jobs_.size() > idle_ && workers_.size() < most_)
        workers_.emplace_back([this] { work(); });
    else
        changed_.notify_one();
}

void GrowingThreadPool::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        shutting_down_ = true;
        // Taken out so that the joins run without the lock the workers need; a second call finds
        // none.
        workers.swap(workers_);
    }
    changed_.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void GrowingThreadPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        changed_.wait(lock, [this] { return shutting_down_ || !jobs_.empty(); });
        --idle_;
        // Shutdown ends a worker only once the queue is empty.
        if (jobs_.empty())
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace testing_http
