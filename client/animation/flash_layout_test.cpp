/*
 * Checks the layout functions as plain arithmetic on rectangles, without opening a window. The two
 * fixtures hand a layout function, a reference layout and a set of sizes to LayoutTest, and
 * describe each control by its field and by the coordinates that follow the window. Their tests
 * check rows, columns and shared edges, while the grid and the custom colour are compared directly
 * with expected numbers.
 */
#include "client/animation/control_writeboard.h"
#include "client/animation/flash_layout.h"
#include "client/animation/w_write.h"
#include "platform/testing/layout_properties.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using layout_testing::bottom_of;
using layout_testing::Edge;
using layout_testing::right_of;

class FullSizeAnimationLayout : public layout_testing::LayoutTest<flash_layout> {
  protected:
    // The first size is the design's own; the others widen it, heighten it and do both, so a
    // coordinate tied to the wrong side shows up.
    FullSizeAnimationLayout()
        : LayoutTest(lay_out_flash_window, designed_flash_layout(),
                     {{2258, 1608}, {3000, 1608}, {2258, 2400}, {4000, 2600}},
                     &flash_layout::uo_1) {}

    // The caption buttons keep to the right edge, the player buttons and the
    // slider to the bottom; the player grows both ways and the slider widens.
    const Control minimise{"p_min", &flash_layout::p_min, {.x = true}};
    const Control maximise{"p_max", &flash_layout::p_max, {.x = true}};
    const Control close{"p_close", &flash_layout::p_close, {.x = true}};
    const Control play{"p_1", &flash_layout::p_1, {.y = true}};
    const Control stop{"p_2", &flash_layout::p_2, {.y = true}};
    const Control full_size{"p_3", &flash_layout::p_3, {.y = true}};
    // From h 1608 to 2400 its y goes from 1429 to 2221, and from w 2258 to 3000 its width goes
    // from 1421 to 2163.
    const Control slider{"htb_1", &flash_layout::htb_1, {.y = true, .width = true}};
    const Control player{"ole_1", &flash_layout::ole_1, {.width = true, .height = true}};

    const std::vector<Control> all{minimise, maximise,  close,  play,
                                   stop,     full_size, slider, player};
};

TEST_F(FullSizeAnimationLayout, ThePlayerStandsCentredOverItsButtonsAndASliderEndingUnderIt) {
    at_every_size(all, [&](const flash_layout& l) {
        EXPECT_TRUE(in_a_row_apart(named(l, {minimise, maximise, close}), 5));
        EXPECT_TRUE(aligned(named(l, {minimise, maximise, close}), Edge::top));
        EXPECT_TRUE(in_a_column(named(l, {close, player, play})));
        // No gap: the designed x of 91, 274 and 457 are 183 apart, which is the button width, and
        // the layout leaves them alone.
        EXPECT_TRUE(in_a_row_apart(named(l, {play, stop, full_size}), 0));
        EXPECT_TRUE(aligned(named(l, {play, stop, full_size}), Edge::top));
        EXPECT_TRUE(in_a_row(named(l, {full_size, slider})));
        EXPECT_TRUE(in_a_column(named(l, {player, slider})));
        EXPECT_TRUE(aligned(named(l, {player, slider}), Edge::right));
        // The left margin equals the right one, as the width is w - 2 * 128.
        EXPECT_EQ(l.ole_1.x, l.uo_1.width - right_of(l.ole_1));
        EXPECT_TRUE(none_overlap(named(l, all)));
    });
}

TEST_F(FullSizeAnimationLayout, AGrowingWindowGrowsThePlayerAndKeepsTheButtonsAtTheEdges) {
    expect_growth_followed(all);
}

TEST(FullSizeAnimationMaximised, ThePlayerAndTheSliderUnderItFillTheWindow) {
    // The larger size puts the slider at 4320 - 64 = 4256, exactly where the player ends.
    for (const auto& [width, height] : {std::pair{2258, 1608}, std::pair{8777, 4320}}) {
        SCOPED_TRACE(width);
        const flash_maximised l = lay_out_maximised_flash(width, height);
        const std::vector<layout_testing::Named> both{{"ole_1", l.ole_1}, {"htb_1", l.htb_1}};
        EXPECT_TRUE(layout_testing::all_inside(both, {0, 0, width, height}));
        EXPECT_TRUE(layout_testing::in_a_column_apart(both, 0));
        EXPECT_TRUE(layout_testing::aligned(both, Edge::left));
        EXPECT_TRUE(layout_testing::aligned(both, Edge::right));
        // The height is compared with itself, so this pins only x, y and width; the gapless column
        // and the slider's bottom and height settle the rest.
        EXPECT_EQ(l.ole_1, (UnitRect{0, 0, width, l.ole_1.height}));
        EXPECT_EQ(bottom_of(l.htb_1), height);
        EXPECT_EQ(l.htb_1.height, designed_flash_layout().htb_1.height);
    }
}

class WritingPadLayout : public layout_testing::LayoutTest<write_layout> {
  protected:
    // The reference here is the function's own result at 1614 x 1488, not a separate table of
    // designed places.
    WritingPadLayout()
        : LayoutTest(lay_out_write_pad, lay_out_write_pad(1614, 1488),
                     {{1614, 1488}, {2400, 1488}, {1614, 2400}}, &write_layout::uo_2) {}

    const Control close{"p_close", &write_layout::p_close, {.x = true}};
    const Control board{"uo_1", &write_layout::uo_1, {.width = true, .height = true}};
};

TEST_F(WritingPadLayout, TheCloseButtonKeepsItsCornerAboveTheCentredBoard) {
    at_every_size({close, board}, [&](const write_layout& l) {
        EXPECT_TRUE(in_a_column(named(l, {close, board})));
        // 50 units on both sides: at w 1614 the board is 1514 wide and ends at 1564.
        EXPECT_EQ(l.uo_1.x, l.uo_2.width - right_of(l.uo_1));
    });
    expect_growth_followed({close, board});
}

TEST(WritingBoardGrid, DiagonalsCentreLinesAndFrameFollowTheBoardsSize) {
    const struct {
        int w, h;
        writeboard_grid want;
    } cases[] = {
        {1495,
         1036,
         {{5, 0, 1480, 1036},
          {0, 0, 1495, 1036},
          {1495, 0, 0, 1036},
          {747, 4, 747, 1036},
          {23, 518, 1495, 518}}},
        // Odd sizes put the centre lines at (size - 1) / 2.
        {101,
         51,
         {{5, 0, 86, 51}, {0, 0, 101, 51}, {101, 0, 0, 51}, {50, 4, 50, 51}, {23, 25, 101, 25}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        const writeboard_grid g = lay_out_writeboard(c.w, c.h);
        EXPECT_EQ(g.r_1, c.want.r_1);
        EXPECT_EQ(g.ln_1, c.want.ln_1);
        EXPECT_EQ(g.ln_2, c.want.ln_2);
        EXPECT_EQ(g.ln_3, c.want.ln_3);
        EXPECT_EQ(g.ln_4, c.want.ln_4);
    }
}

TEST(WritingPadColours, TheFirstCustomColourTakesThePensRedWithGreen200) {
    EXPECT_EQ(write_custom_color(0), 200 * 256);
    // Red fills the low byte and green the next, so full red adds 255 to 200 * 256 = 51200.
    EXPECT_EQ(write_custom_color(255), 255 + 200 * 256);
    // Green and blue of the pen do not reach the red part.
    EXPECT_EQ(write_custom_color(16711680 + 12 * 256 + 7), 7 + 200 * 256);
}

} // namespace
