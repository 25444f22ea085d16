/*
 * Checks the layout function without a window: the order and spacing of the controls at several
 * sizes, which of them move or grow, and what a very small size gives.
 */
#include "client/homepage/homepage_layout.h"
#include "platform/testing/layout_properties.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class HomePageLayout : public layout_testing::LayoutTest<homepage_layout> {
  protected:
    // The sizes are the designed one, a smaller one, one that is only wider and one that is larger
    // both ways.
    HomePageLayout()
        : LayoutTest(lay_out_homepage, designed_homepage_layout(),
                     {{2798, 1928}, {1600, 1200}, {4000, 1928}, {3200, 2800}}) {}

    // The buttons keep to the right edge; the page grows both ways.
    const Control close{"p_close", &homepage_layout::p_close, {.x = true}};
    const Control maximise{"p_max", &homepage_layout::p_max, {.x = true}};
    const Control minimise{"p_min", &homepage_layout::p_min, {.x = true}};
    const Control page{"ole_1", &homepage_layout::ole_1, {.width = true, .height = true}};

    const std::vector<Control> all{close, maximise, minimise, page};
};

TEST_F(HomePageLayout, TheButtonsLineUpAtTheTopRightAboveThePage) {
    at_every_size(all, [&](const homepage_layout& l) {
        EXPECT_TRUE(in_a_row_apart(named(l, {minimise, maximise, close}), 5));
        EXPECT_TRUE(aligned(named(l, {minimise, maximise, close}), layout_testing::Edge::top));
        // The buttons end at 20 + 72 = 92, above the page's top at 132.
        EXPECT_TRUE(in_a_column(named(l, {close, page})));
        EXPECT_TRUE(none_overlap(named(l, all)));
    });
}

TEST_F(HomePageLayout, AGrowingWindowGrowsThePageAndKeepsTheButtonsAtTheRight) {
    expect_growth_followed(all);
}

TEST(HomePageLayoutSmall, AWindowSmallerThanTheMarginsLeavesThePageNoRoom) {
    const homepage_layout l = lay_out_homepage(100, 100);
    // The height is 100 - 132 - 25 = -57: the layout returns it unclamped, and the window cuts it
    // to 0 when placing.
    EXPECT_LE(l.ole_1.height, 0);
    EXPECT_EQ(l.uo_face, (UnitRect{0, 0, 100, 100}));
}

} // namespace
