#pragma once

#include "download/messages.h"
#include "download/records.h"
#include "download/stall_watch.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace drovane {

// The item threads: counted, so that the library can wait for them before it
// goes, and joined once they have ended, so that none still runs the
// library's code when it is unloaded.
class ItemThreads {
  public:
    ItemThreads() = default;
    ItemThreads(const ItemThreads&) = delete;
    ItemThreads& operator=(const ItemThreads&) = delete;
    // Joins those that ended after the last wait; the thread whose end
    // frees the context is let go, as it only returns.
    ~ItemThreads();

    // Runs `body` on a thread of its own, whose last call is leave(); joins
    // the threads that have ended meanwhile.
    void start(std::function<void()> body);
    void leave();
    // True when none runs, at once or within `wait`; those that have ended
    // are joined.
    bool wait_until_none(std::chrono::milliseconds wait);

  private:
    std::vector<std::thread> take_ended();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::thread::id, std::thread> threads_;
    std::vector<std::thread::id> ended_;
    int running_ = 0;
};

// What the pool and every item thread share; threads keep it alive.
struct LibraryContext {
    LibraryContext(Settings settings_, WindowHandle main_window,
                   std::chrono::seconds longest_stall_, StallClock stall_clock_)
        : settings(std::move(settings_)), longest_stall(longest_stall_),
          stall_clock(std::move(stall_clock_)), messenger(main_window) {}

    const Settings settings;
    // How long a transfer may move less than a byte a second before it fails.
    const std::chrono::seconds longest_stall;
    // What that time is measured by.
    const StallClock stall_clock;
    Messenger messenger;
    ItemThreads threads;
};

} // namespace drovane
