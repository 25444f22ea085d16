/*
 * Counts the running workers under one mutex, so that the end can refuse new ones and wait for the
 * rest. The end sets the flag, calls at_end and then waits on the condition variable, which frees
 * the mutex so that workers can finish.
 */
#include "platform/core/detached_workers.h"

#include <pthread.h>
#include <thread>
#include <utility>

namespace platform {

DetachedWorkers::DetachedWorkers(LongLivedPart part, std::chrono::milliseconds longest_wait,
                                 std::function<void()> at_end) {
    end_with_program(
        part, [this, longest_wait, at_end = std::move(at_end)] { end(longest_wait, at_end); });
}

bool DetachedWorkers::start(const QByteArray& name, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (ended_)
            return false;
        // Counted before the thread exists, so an end coming in between still waits for it.
        ++running_;
    }
    // Linux refuses thread names longer than 15 bytes.
    std::thread([this, name = name.left(15), work = std::move(work)] {
        pthread_setname_np(pthread_self(), name.constData());
        work();
        std::lock_guard lock(mutex_);
        --running_;
        changed_.notify_all();
    }).detach();
    return true;
}

bool DetachedWorkers::unless_ended(const std::function<void()>& step) {
    std::lock_guard lock(mutex_);
    if (ended_)
        return false;
    // The mutex is not recursive: the step must not call back into this object.
    step();
    return true;
}

bool DetachedWorkers::ended() {
    std::lock_guard lock(mutex_);
    return ended_;
}

void DetachedWorkers::end(std::chrono::milliseconds longest_wait,
                          const std::function<void()>& at_end) {
    std::unique_lock lock(mutex_);
    ended_ = true;
    if (at_end)
        at_end();
    // Workers still running then see the end at their next step.
    changed_.wait_for(lock, longest_wait, [this] { return running_ == 0; });
}

} // namespace platform
