/*
 * Checks both ways a timing moves: by the clock, with an event loop wait, and by hand.
 */
#include "platform/core/timing.h"
#include "platform/testing/event_wait.h"

#include <gtest/gtest.h>

namespace {

TEST(Timing, TicksByTheClockUntilItsScriptStopsIt) {
    platform::Timing timing;
    int ticks = 0;
    QObject::connect(&timing, &platform::Timing::timer, [&] {
        if (++ticks == 3)
            timing.stop();
    });
    timing.start(0.01);
    EXPECT_TRUE(testing_support::wait_for([&] { return !timing.running(); }));
    EXPECT_EQ(ticks, 3);
    // A tick by hand after the stop must raise nothing.
    timing.tick();
    EXPECT_EQ(ticks, 3);
}

TEST(Timing, ATimingMadeWhileTickedByHandMovesOnlyWhenTold) {
    const bool before = platform::set_timings_by_hand(true);
    platform::Timing timing;
    // Put back at once, since the timing took the setting as it was made; later tests are not
    // affected.
    platform::set_timings_by_hand(before);
    int ticks = 0;
    QObject::connect(&timing, &platform::Timing::timer, [&] { ++ticks; });
    timing.tick();
    EXPECT_EQ(ticks, 0);
    timing.start(0.01);
    timing.tick();
    timing.tick();
    EXPECT_EQ(ticks, 2);
}

} // namespace
