/*
 * Checks the flight arithmetic with figures from the board and with edge cases such as equal
 * distances, no distance at all and a last step that would overshoot.
 */
#include "client/wordgame/game_flight.h"

#include <gtest/gtest.h>

namespace {

// The first target is the centre of column m_a on the board: 645 + 795 / 2 is cut to 1042, and 288
// + 100 / 2 is 338. Equal coordinates count as left and top, which is why "already there" expects
// both flags set.
TEST(Flight, TheLongerAxisTakesTheFixedStepAndTheOtherItsShare) {
    const struct {
        const char* name;
        QPoint hand, target;
        double step;
        bool left, top;
        double px, py;
    } cases[] = {
        {"design hand to m_a",
         {1966, 1236},
         {1042, 338},
         step_out,
         true,
         true,
         100.0,
         898 / (924 / 100.0)},
        {"wider than high", {0, 0}, {500, 300}, step_out, false, false, 100.0, 60.0},
        {"higher than wide", {250, 400}, {0, 0}, step_out, true, true, 62.5, 100.0},
        {"equal distances", {0, 0}, {300, 300}, step_out, false, false, 100.0, 100.0},
        {"already there", {10, 20}, {10, 20}, step_out, true, true, 100.0, 100.0},
        {"straight down", {10, 0}, {10, 400}, step_out, true, false, 0.0, 100.0},
        {"straight across", {0, 10}, {400, 10}, step_out, false, true, 100.0, 0.0},
        {"way home", {600, 500}, {1974, 1248}, step_back, false, false, 90.0, 748 / (1374 / 90.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const flight f = aim_flight(c.hand, c.target, c.step);
        EXPECT_EQ(f.target, c.target);
        EXPECT_EQ(f.m_moveleft, c.left);
        EXPECT_EQ(f.m_movetop, c.top);
        EXPECT_DOUBLE_EQ(f.m_setpx, c.px);
        EXPECT_DOUBLE_EQ(f.m_setpy, c.py);
    }
}

TEST(Flight, HalvesAreCutTowardZero) {
    EXPECT_EQ(plus_half(1000, 233), 1116);
    EXPECT_EQ(plus_half(-10, 5), -7);
    // Centres the hand, 219 wide, on its home marker, 82 wide: 2043 - 68.5 is cut to 1974.
    EXPECT_EQ(plus_half(2043, 82 - 219), 1974);
    EXPECT_EQ(plus_half(0, 219), 109);
}

TEST(Flight, AStepNeverPassesTheTarget) {
    int x = 1066;
    EXPECT_FALSE(step_axis(x, true, 97.5, 900));
    EXPECT_EQ(x, 968);
    // 968 - 97.5 would be 870.5, beyond 900, so x is put on 900.
    EXPECT_TRUE(step_axis(x, true, 97.5, 900));
    EXPECT_EQ(x, 900);
    EXPECT_TRUE(step_axis(x, true, 0.0, 900));
    int y = 0;
    EXPECT_FALSE(step_axis(y, false, 48.9, 100));
    EXPECT_EQ(y, 48);
    EXPECT_TRUE(step_axis(y, false, 52, 100));
    EXPECT_EQ(y, 100);
}

} // namespace
