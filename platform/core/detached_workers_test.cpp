#include "platform/core/detached_workers.h"

#include "platform/testing/event_wait.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Never destroyed, as in the program: a worker cut short still finds them.
platform::DetachedWorkers& made(std::chrono::milliseconds longest_wait,
                                std::function<void()> at_end = {}) {
    static auto& all = *new std::vector<platform::DetachedWorkers*>;
    all.push_back(new platform::DetachedWorkers(platform::LongLivedPart::lesson_requests,
                                                longest_wait, std::move(at_end)));
    return *all.back();
}

// What a worker and its test share; the worker holds it as long as it runs.
struct Shared {
    std::atomic<bool> release = false;
    std::atomic<bool> finished = false;
    std::atomic<bool> saw_the_end = false;
    QByteArray name = QByteArray(16, '\0');
};

// The end runs `at_end`, waits for a worker that finishes within the bound,
// and starts or runs nothing after.
TEST(DetachedWorkers, TheEndWaitsForItsWorkersAndStartsNothingAfter) {
    auto ends = std::make_shared<std::atomic<int>>(0);
    platform::DetachedWorkers& workers = made(10s, [ends] { ++*ends; });
    auto shared = std::make_shared<Shared>();
    ASSERT_TRUE(workers.start("a long worker name", [shared] {
        pthread_getname_np(pthread_self(), shared->name.data(), shared->name.size());
        std::this_thread::sleep_for(300ms);
        shared->finished = true;
    }));
    platform::shut_down_parts();
    EXPECT_TRUE(shared->finished);
    EXPECT_EQ(*ends, 1);
    EXPECT_STREQ(shared->name.constData(), "a long worker n");
    EXPECT_TRUE(workers.ended());
    bool ran = false;
    EXPECT_FALSE(workers.start("late", [] {}));
    EXPECT_FALSE(workers.unless_ended([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

// A worker that outlasts the bound is left running, and sees the end.
TEST(DetachedWorkers, TheEndWaitsNoLongerThanItsBound) {
    platform::DetachedWorkers& workers = made(200ms);
    auto shared = std::make_shared<Shared>();
    ASSERT_TRUE(workers.start("held", [shared, &workers] {
        for (int waits = 0; !shared->release && waits < 2000; ++waits)
            std::this_thread::sleep_for(5ms);
        shared->saw_the_end = workers.ended();
        shared->finished = true;
    }));
    EXPECT_TRUE(workers.unless_ended([] {}));
    const auto ending = std::chrono::steady_clock::now();
    platform::shut_down_parts();
    const auto took = std::chrono::steady_clock::now() - ending;
    EXPECT_GE(took, 200ms);
    EXPECT_LT(took, 5s);
    EXPECT_FALSE(shared->finished);
    shared->release = true;
    ASSERT_TRUE(testing_support::wait_for([&] { return shared->finished.load(); }, 10000));
    EXPECT_TRUE(shared->saw_the_end);
}

} // namespace
