/*
 * Drives a StallWatch through tables of steps on a clock held in a local variable, so hours pass
 * without waiting.
 */
#include "download/stall_watch.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Each step moves the clock by `after` and hands in the bytes received so
// far; `stalled` is what the watch then says.
struct Step {
    std::chrono::milliseconds after;
    std::int64_t received;
    bool stalled;
};

// In the trickle case, 1 byte after 2 s is under the pace of 2, but the 3 s limit is not reached;
// 2 bytes after 3 s are under 3, and the limit is.
TEST(StallWatch, StallsOnlyAfterTheLimitBelowAByteASecond) {
    const struct {
        const char* name;
        std::chrono::seconds longest;
        std::vector<Step> steps;
    } cases[] = {
        {"silent from the start", 2s, {{1999ms, 0, false}, {1ms, 0, true}}},
        {"bytes put the limit off", 2s, {{1500ms, 5, false}, {1500ms, 5, false}, {500ms, 5, true}}},
        {"a trickle below the pace", 3s, {{2s, 1, false}, {1s, 2, true}}},
        {"a byte a second keeps going", 2s, {{1s, 1, false}, {1s, 2, false}, {1s, 3, false}}},
        {"no limit", 0s, {{1h, 0, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::chrono::steady_clock::time_point now{};
        // The clock reads `now` by reference, so each step's advance is seen by the watch, whose
        // mark starts at the epoch.
        drovane::StallWatch watch(c.longest, [&] { return now; });
        for (const Step& step : c.steps) {
            now += step.after;
            EXPECT_EQ(watch.stalled(step.received), step.stalled) << step.after.count();
        }
    }
}

} // namespace
