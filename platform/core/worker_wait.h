#pragma once

#include <functional>

namespace platform {

// Runs `job` on a worker thread and returns when it has ended; meanwhile the
// calling thread goes on handling its events (painting, timers), so a window
// waiting for a slow call still repaints. A window that must not take input
// meanwhile disables itself first. An exception of the job is rethrown here.
void run_on_worker(const std::function<void()>& job);

} // namespace platform
