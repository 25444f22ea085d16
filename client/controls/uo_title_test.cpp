/*
 * Checks how the title strip divides its width, then how the drag functions find a window from
 * different widgets. Both tests build the strip on the fixture's shown host, and the second
 * records drags instead of starting them.
 */
#include "client/controls/testing/skinned_test.h"
#include "client/controls/uo_title.h"

namespace {

class TitleStrip : public SkinnedTest {};

TEST_F(TitleStrip, TheRightPictureTakesTheRestOfTheStrip) {
    uo_title strip(&host);
    EXPECT_EQ(file_of(strip.p_1->picturename()), "log_left.bmp");
    EXPECT_EQ(file_of(strip.p_2->picturename()), "log_right.bmp");
    // Strip width and the right part expected from it: 1655 - 1367 = 288, and at 1367 nothing is
    // left.
    const std::pair<int, int> cases[] = {{2395, 1028}, {1367, 0}, {1655, 288}};
    for (const auto& [width, right] : cases) {
        strip.set_unit_size(width, 284);
        EXPECT_EQ(strip.p_1->unit_width(), 1367);
        EXPECT_EQ(strip.p_2->unit_width(), right);
        EXPECT_EQ(strip.p_1->unit_height(), 284);
        EXPECT_EQ(strip.p_2->unit_height(), 284);
    }
    // Narrower than the left picture: 1000 - 1367 is below zero, and the right picture must come
    // out 0 pixels wide.
    strip.set_unit_size(1000, 284);
    EXPECT_EQ(strip.p_2->width(), 0);
}

TEST_F(TitleStrip, DragFunctionsTakeAnyWindow) {
    const RecordedDrags drags;
    uo_title strip(&host);
    QWidget never_shown;

    EXPECT_EQ(windowmove(nullptr), 1);
    windowresize(nullptr);
    // A widget that was never shown has no window handle yet, so no drag is recorded, though the
    // answer is still 1.
    EXPECT_EQ(windowmove(&never_shown), 1);
    windowresize(&never_shown);
    EXPECT_TRUE(drags.started().empty());

    // A control stands for the window it is on.
    EXPECT_EQ(windowmove(strip.p_1), 1);
    windowresize(&strip);
    EXPECT_EQ(windowmove(&host), 1);
    // The fixture has shown the host, so the handle exists; all three calls above must lead to it.
    QWindow* window = host.windowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(drags.started(), (std::vector<Drag>{{window, Qt::Edges()},
                                                  {window, Qt::BottomEdge | Qt::RightEdge},
                                                  {window, Qt::Edges()}}));
}

} // namespace
