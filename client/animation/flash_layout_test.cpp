#include "client/animation/control_writeboard.h"
#include "client/animation/flash_layout.h"
#include "client/animation/w_write.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

struct Place {
    const char* name;
    UnitRect got;
    UnitRect want;
};

void expect_places(std::initializer_list<Place> places) {
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        EXPECT_EQ(place.got, place.want);
    }
}

TEST(FullSizeAnimationLayout, AtTheDesignSizeTheSliderEndsUnderThePlayersRightEdge) {
    const flash_layout l = lay_out_flash_window(2258, 1608);
    expect_places({{"p_close", l.p_close, {2111, 36, 87, 72}},
                   {"p_max", l.p_max, {2019, 36, 87, 72}},
                   {"p_min", l.p_min, {1927, 36, 87, 72}},
                   {"ole_1", l.ole_1, {128, 212, 2002, 1094}},
                   {"htb_1", l.htb_1, {709, 1429, 1421, 64}},
                   {"p_1", l.p_1, {91, 1386, 183, 152}},
                   {"p_2", l.p_2, {274, 1386, 183, 152}},
                   {"p_3", l.p_3, {457, 1386, 183, 152}},
                   {"uo_1", l.uo_1, {0, 0, 2258, 1608}}});
}

TEST(FullSizeAnimationLayout, MaximisedThePlayerAndTheSliderFillTheWindow) {
    const flash_maximised l = lay_out_maximised_flash(8777, 4320);
    expect_places(
        {{"htb_1", l.htb_1, {0, 4256, 8777, 64}}, {"ole_1", l.ole_1, {0, 0, 8777, 4256}}});
}

TEST(WritingPadLayout, TheBoardKeepsItsMarginsAndTheCloseButtonItsCorner) {
    const write_layout l = lay_out_write_pad(1614, 1488);
    expect_places({{"p_close", l.p_close, {1477, 32, 87, 72}},
                   {"uo_1", l.uo_1, {50, 352, 1514, 1036}},
                   {"uo_2", l.uo_2, {0, 0, 1614, 1488}}});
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
    EXPECT_EQ(write_custom_color(255), 255 + 200 * 256);
    // Green and blue of the pen do not reach the red part.
    EXPECT_EQ(write_custom_color(16711680 + 12 * 256 + 7), 7 + 200 * 256);
}

} // namespace
