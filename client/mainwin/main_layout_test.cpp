#include "client/controls/skinned_window.h"
#include "client/mainwin/main_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(MainLayout, KeepsTheFrameButtonsAtTheRightEdgeAndThePagesAboveTheTabBar) {
    const main_layout l = lay_out_main_window(1738, 2300);
    EXPECT_EQ(l.p_close.x, 1591);
    EXPECT_EQ(l.p_max.x, 1499);
    EXPECT_EQ(l.p_min.x, 1407);
    EXPECT_EQ(l.p_menu.x, 1059);
    EXPECT_EQ(l.uo_face.width, 1738);
    EXPECT_EQ(l.uo_face.height, 2300);
    EXPECT_EQ(l.uo_log.width, 1738 - 37 - 45);
    EXPECT_EQ(l.page.x, 46);
    EXPECT_EQ(l.page.y, 368);
    EXPECT_EQ(l.page.width, 1738 - 46 - 48);
    EXPECT_EQ(l.page.height, 2300 - 368 - 260);
    // The tab bar begins where the pages end.
    EXPECT_EQ(l.uo_tab.y, 2300 - 140 - 120);
    EXPECT_EQ(l.uo_tab.y, l.page.y + l.page.height);
    EXPECT_EQ(l.uo_tab.width, 1738 - 55 - 50);
    EXPECT_EQ(l.uo_statebar.width, 1738 - 197 - 100);
    EXPECT_EQ(l.st_btmtxt.y, 2300 - 60 - 25);
    EXPECT_EQ(l.st_btmtxt.width, 1738 - 41 - 50);
}

TEST(MainLayout, SizesOnlyFromTheStrictBottomRightCorner) {
    struct Case {
        int x, y;
        bool corner;
    } const cases[] = {
        {951, 751, true}, {950, 751, false}, {951, 750, false}, {999, 799, true}, {10, 799, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(in_resize_corner(1000, 800, c.x, c.y), c.corner);
    }
}

TEST(MainLayout, TheDragBandEndsAt150Units) {
    EXPECT_TRUE(in_drag_band({0, 500, 149}));
    EXPECT_FALSE(in_drag_band({0, 500, 150}));
}

} // namespace
