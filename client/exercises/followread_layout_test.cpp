/*
 * Checks the follow read layout at 3323 by 2356 units against fixed rectangles.
 */
#include "client/exercises/followread_layout.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(FollowreadLayout, PutsTheBandOfPracticeControlsAboveTheBottomEdge) {
    const followread_places p = lay_out_followread(designed_followread_places(), 3323, 2356);
    const std::pair<const char*, UnitRect> rows[] = {
        {"uo_face", p.uo_face}, {"ole_1", p.ole_1}, {"htb_1", p.htb_1}, {"cb_2", p.cb_2},
        {"st_4", p.st_4},       {"ole_2", p.ole_2}, {"cb_4", p.cb_4},   {"cb_5", p.cb_5},
        {"cb_6", p.cb_6},       {"cb_3", p.cb_3},   {"uo_1", p.uo_1},   {"rb_1", p.rb_1},
        {"rb_2", p.rb_2}};
    // Same order as rows, since the two are compared by index. The band uo_1 ends at 1721 + 612 =
    // 2333, 23 units above the bottom edge; the four buttons in it step by 102, their height of 92
    // plus a gap of 10.
    const UnitRect expected[] = {
        {0, 0, 3323, 2356},     {859, 1756, 2364, 440}, {859, 2196, 2364, 32}, {859, 2228, 709, 80},
        {1582, 2228, 1641, 64}, {37, 28, 3256, 1548},   {55, 1746, 695, 92},   {55, 1848, 695, 92},
        {55, 1950, 695, 92},    {55, 2052, 695, 92},    {32, 1721, 3266, 612}, {82, 1626, 919, 68},
        {1015, 1626, 1289, 68}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Names the control whose rectangle differs.
        SCOPED_TRACE(rows[i].first);
        EXPECT_EQ(rows[i].second, expected[i]);
    }
}

} // namespace
