#include "download/library_context.h"

namespace drovane {

void ThreadCount::enter() {
    std::lock_guard lock(mutex_);
    ++count_;
}

void ThreadCount::leave() {
    std::lock_guard lock(mutex_);
    if (--count_ == 0)
        changed_.notify_all();
}

bool ThreadCount::wait_until_none(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return count_ == 0; });
}

} // namespace drovane
