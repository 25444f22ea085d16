#pragma once

#include "download/item_pool.h"
#include "download/library_context.h"
#include "download/queue_timer.h"

#include <chrono>
#include <memory>
#include <string_view>

namespace drovane {

// One initialised library: its settings, the item pool and the queue timer.
class DownloadManager {
  public:
    struct Timing {
        std::chrono::milliseconds queue_period{3000};
        // The wait after each item a source line adds.
        std::chrono::milliseconds add_pause{100};
        // How long a transfer may move less than a byte a second before its
        // pass fails.
        std::chrono::seconds longest_stall{60};
        // What that time is measured by.
        StallClock stall_clock = std::chrono::steady_clock::now;
    };

    DownloadManager(Settings settings, WindowHandle main_window, Timing timing);
    // Stops everything and waits for the item threads, unless shut down.
    ~DownloadManager();

    // Restores the items of an earlier run from their item files and starts
    // the queue timer.
    void start();
    // Stops the queue timer and every item thread (the item files stay);
    // true when the threads ended within `wait`.
    bool shut_down(std::chrono::milliseconds wait);

    void bind_state_window(WindowHandle window) { context_->messenger.bind_state_window(window); }
    // 0: no valid element, not on the service host, or nothing added; -2: the
    // line names another user; else the element count plus one.
    int add_source_line(std::string_view line);
    void drain_queue();

    ItemPool& pool() { return *pool_; }

  private:
    void pause_after_add();

    const std::shared_ptr<LibraryContext> context_;
    const std::shared_ptr<ItemPool> pool_;
    const Timing timing_;
    QueueTimer queue_timer_;
    std::mutex shutdown_mutex_;
    std::condition_variable shutdown_wake_;
    bool shutting_down_ = false;
};

} // namespace drovane
