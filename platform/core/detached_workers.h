#pragma once

#include "platform/core/shutdown.h"

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace platform {

// The workers a long-lived part starts on threads of their own, detached
// from any window, each named so that one left running shows in the thread
// list. When the program's parts end, the part is marked ended, `at_end`
// runs under the workers' lock, and the end waits, bounded, for the workers
// still running, which see the end at their next step. Made once per part
// and never destroyed, since a worker cut short by the bound still uses it.
class DetachedWorkers {
  public:
    DetachedWorkers(LongLivedPart part, std::chrono::milliseconds longest_wait,
                    std::function<void()> at_end = {});
    DetachedWorkers(const DetachedWorkers&) = delete;
    DetachedWorkers& operator=(const DetachedWorkers&) = delete;

    // Starts `work` on a thread named `name` (15 bytes at most are kept),
    // unless the program is ending; says whether it started.
    bool start(const QByteArray& name, std::function<void()> work);

    // Runs `step` under the workers' lock unless the program is ending, so
    // that no end comes between the check and the step; says whether it ran.
    bool unless_ended(const std::function<void()>& step);

    bool ended();

  private:
    void end(std::chrono::milliseconds longest_wait, const std::function<void()>& at_end);

    std::mutex mutex_;
    std::condition_variable changed_;
    int running_ = 0;
    bool ended_ = false;
};

} // namespace platform
