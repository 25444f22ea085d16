/*
 * Checks that run_on_worker keeps the caller's events running and hands on the job's exception.
 */
#include "platform/core/worker_wait.h"

#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

TEST(WorkerWait, TheCallingThreadHandlesEventsUntilTheJobEnds) {
    std::atomic<bool> timer_ran = false;
    std::thread::id job_thread;
    // Only an event loop on this thread can fire the timer; if the caller merely blocked, the job
    // would spin forever.
    QTimer::singleShot(0, [&] { timer_ran = true; });
    // The job ends only once the caller's event loop has run the timer.
    platform::run_on_worker([&] {
        job_thread = std::this_thread::get_id();
        while (!timer_ran)
            std::this_thread::yield();
    });
    EXPECT_TRUE(timer_ran);
    EXPECT_NE(job_thread, std::this_thread::get_id());
}

TEST(WorkerWait, PassesTheJobsExceptionOn) {
    EXPECT_THROW(platform::run_on_worker([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
}

} // namespace
