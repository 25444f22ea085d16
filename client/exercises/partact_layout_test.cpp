/*
 * Checks the role play layout at 4000 by 2400 units against fixed rectangles.
 */
#include "client/exercises/partact_layout.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(PartactLayout, HangsThePracticeBandFromTheBottomEdgeUnderAFullWidthPage) {
    const partact_places p = lay_out_partact(designed_partact_places(), 4000, 2400);
    const std::pair<const char*, UnitRect> rows[] = {
        {"uo_face", p.uo_face}, {"ole_2", p.ole_2},     {"uo_2", p.uo_2}, {"uo_1", p.uo_1},
        {"uo_3", p.uo_3},       {"uo_4", p.uo_4},       {"p_1", p.p_1},   {"st_1", p.st_1},
        {"ole_1", p.ole_1},     {"htb_1", p.htb_1},     {"uo_7", p.uo_7}, {"st_4", p.st_4},
        {"p_2", p.p_2},         {"st_name", p.st_name}, {"uo_5", p.uo_5}};
    // Listed in the order of rows; a control added to one needs its place in the other. The page
    // ole_2 ends at 37 + 3933 = 3970, 30 units from the right edge, and at 28 + 1592 = 1620, 40
    // above the button row at 1660.
    const UnitRect expected[] = {
        {0, 0, 4000, 2400},     {37, 28, 3933, 1592},   {837, 1660, 567, 100},
        {1413, 1660, 567, 100}, {1993, 1660, 567, 100}, {2583, 1660, 567, 100},
        {978, 1900, 297, 224},  {887, 2124, 480, 60},   {1422, 1800, 2478, 420},
        {1422, 2225, 2478, 32}, {1426, 2262, 709, 80},  {878, 2262, 498, 52},
        {133, 1738, 517, 372},  {119, 2130, 521, 52},   {114, 2187, 535, 88}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Without the name, a failure would show two rectangles but not their control.
        SCOPED_TRACE(rows[i].first);
        EXPECT_EQ(rows[i].second, expected[i]);
    }
}

} // namespace
