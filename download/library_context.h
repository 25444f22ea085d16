#pragma once

#include "download/messages.h"
#include "download/records.h"
#include "download/stall_watch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace drovane {

// Counts the item threads that are still running, so that the library can
// wait for them before it goes.
class ThreadCount {
  public:
    void enter();
    void leave();
    // True when none runs, at once or within `wait`.
    bool wait_until_none(std::chrono::milliseconds wait);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int count_ = 0;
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
    ThreadCount threads;
};

} // namespace drovane
