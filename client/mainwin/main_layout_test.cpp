#include "client/controls/skinned_window.h"
#include "client/mainwin/main_layout.h"
#include "platform/testing/layout_properties.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class MainLayout : public layout_testing::LayoutTest<main_layout> {
  protected:
    MainLayout()
        : LayoutTest(lay_out_main_window, designed_main_layout(),
                     // From the designed size to a large screen's, wider or taller.
                     {{1738, 2300}, {2400, 2300}, {1738, 3200}, {3600, 2600}}) {}

    // The caption buttons keep to the right edge, the log and the state bar
    // widen, the pages grow both ways and the tab bar and the bottom notice
    // keep to the bottom.
    const Control close{"p_close", &main_layout::p_close, {.x = true}};
    const Control maximise{"p_max", &main_layout::p_max, {.x = true}};
    const Control minimise{"p_min", &main_layout::p_min, {.x = true}};
    const Control menu{"p_menu", &main_layout::p_menu, {.x = true}};
    const Control log{"uo_log", &main_layout::uo_log, {.width = true}};
    const Control page{"page", &main_layout::page, {.width = true, .height = true}};
    const Control tabs{"uo_tab", &main_layout::uo_tab, {.y = true, .width = true}};
    const Control state{"uo_statebar", &main_layout::uo_statebar, {.width = true}};
    const Control notice{"st_btmtxt", &main_layout::st_btmtxt, {.y = true, .width = true}};

    const std::vector<Control> all{close, maximise, minimise, menu, log, page, tabs, state, notice};
};

TEST_F(MainLayout, TheCaptionButtonsLineUpAtTheTopAndThePagesEndWhereTheTabBarStarts) {
    at_every_size(all, [&](const main_layout& l) {
        EXPECT_TRUE(in_a_row_apart(named(l, {menu, minimise, maximise, close}), 5));
        EXPECT_TRUE(aligned(named(l, {minimise, maximise, close}), layout_testing::Edge::top));
        EXPECT_TRUE(in_a_column(named(l, {menu, log})));
        EXPECT_TRUE(in_a_column(named(l, {close, log})));
        EXPECT_TRUE(in_a_column_apart(named(l, {page, tabs}), 0));
        EXPECT_TRUE(in_a_column(named(l, {tabs, notice})));
        // The state bar lies on the log, which the pages' top edge covers.
        EXPECT_TRUE(all_inside(named(l, {state}), l.uo_log));
        EXPECT_TRUE(none_overlap(named(l, {close, maximise, minimise, menu, page, tabs, notice})));
    });
}

TEST_F(MainLayout, AGrowingWindowWidensTheLogAndThePagesAndKeepsTheTabBarAtTheBottom) {
    expect_growth_followed(all);
}

TEST(MainWindowFrame, SizesOnlyFromTheStrictBottomRightCorner) {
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

TEST(MainWindowFrame, TheDragBandEndsAt150Units) {
    EXPECT_TRUE(in_drag_band({0, 500, 149}));
    EXPECT_FALSE(in_drag_band({0, 500, 150}));
}

} // namespace
