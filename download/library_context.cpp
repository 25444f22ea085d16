#include "download/library_context.h"

namespace drovane {

// Every thread holds the context to its last call, so those left here have
// all made it and only return; one of them may be the thread ending here.
ItemThreads::~ItemThreads() {
    for (auto& [id, thread] : threads_) {
        if (id == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
}

void ItemThreads::start(std::function<void()> body) {
    std::vector<std::thread> ended;
    {
        // Held while the thread is made, so that its leave() finds it kept.
        std::lock_guard lock(mutex_);
        ended = take_ended();
        std::thread thread(std::move(body));
        const std::thread::id id = thread.get_id();
        threads_.emplace(id, std::move(thread));
        ++running_;
    }
    for (std::thread& thread : ended)
        thread.join();
}

void ItemThreads::leave() {
    std::lock_guard lock(mutex_);
    ended_.push_back(std::this_thread::get_id());
    if (--running_ == 0)
        changed_.notify_all();
}

bool ItemThreads::wait_until_none(std::chrono::milliseconds wait) {
    std::vector<std::thread> ended;
    bool none = false;
    {
        std::unique_lock lock(mutex_);
        none = changed_.wait_for(lock, wait, [&] { return running_ == 0; });
        ended = take_ended();
    }
    // Each has made its last call: it only returns.
    for (std::thread& thread : ended)
        thread.join();
    return none;
}

std::vector<std::thread> ItemThreads::take_ended() {
    std::vector<std::thread> taken;
    for (const std::thread::id id : ended_) {
        const auto found = threads_.find(id);
        if (found == threads_.end())
            continue;
        taken.push_back(std::move(found->second));
        threads_.erase(found);
    }
    ended_.clear();
    return taken;
}

} // namespace drovane
