#include "client/controls/skinned_test.h"
#include "client/controls/uo_title.h"
#include "client/controls/window_drag.h"

namespace {

class TitleStrip : public SkinnedTest {};

TEST_F(TitleStrip, TheRightPictureTakesTheRestOfTheStrip) {
    uo_title strip(&host);
    EXPECT_EQ(file_of(strip.p_1->picturename()), "log_left.bmp");
    EXPECT_EQ(file_of(strip.p_2->picturename()), "log_right.bmp");
    const std::pair<int, int> cases[] = {{2395, 1028}, {1367, 0}, {1655, 288}};
    for (const auto& [width, right] : cases) {
        strip.set_unit_size(width, 284);
        EXPECT_EQ(strip.p_1->unit_width(), 1367);
        EXPECT_EQ(strip.p_2->unit_width(), right);
        EXPECT_EQ(strip.p_1->unit_height(), 284);
        EXPECT_EQ(strip.p_2->unit_height(), 284);
    }
    strip.set_unit_size(1000, 284);
    EXPECT_EQ(strip.p_2->width(), 0);
}

TEST_F(TitleStrip, DragFunctionsTakeAnyWindow) {
    EXPECT_EQ(windowmove(nullptr), 1);
    windowresize(nullptr);
    EXPECT_EQ(windowmove(&host), 1);
}

} // namespace
