/*
 * Checks how a tool group collapses, opens and carries the groups linked below it. The timings are
 * ticked by hand, so each step of an animation can be compared with its exact height and no test
 * waits for a clock. Linking with setchild records the gap between two groups, and later moves and
 * height changes of the upper one place the lower one by that gap.
 */
#include "client/sidepanel/control_studytree_tool.h"
#include "client/sidepanel/testing/studytree_test_support.h"
#include "platform/widgets/runtime_color.h"

#include <vector>

namespace {

// Two linked groups: a 600-high one over a 300-high one, 20 apart.
class ToolGroup : public StudyPanelTest {
  protected:
    // Both groups are constructed before they are linked. The gap taken is 620 - (0 + 600) = 20.
    ToolGroup() {
        lower->constructor();
        upper->constructor();
        upper->setchild(lower);
        upper->show();
        lower->show();
    }

    // Ticks the animation to its end; the heights it passed through, each
    // checked against the place of the group below.
    std::vector<int> heights_until_rest() {
        std::vector<int> heights;
        // The limit of 50 ticks ends the loop should an animation never come to rest; the longest
        // one here takes 11.
        while (upper->timing_1->running() && heights.size() < 50) {
            upper->timing_1->tick();
            heights.push_back(upper->unit_height());
            EXPECT_EQ(lower->unit_y(), upper->unit_y() + upper->unit_height() + 20);
        }
        return heights;
    }

    void click_title() { QTest::mouseClick(upper->uo_1, Qt::LeftButton); }

    control_studytree_tool* upper = new control_studytree_tool(&host, {0, 0, 709, 600}, true, {});
    control_studytree_tool* lower = new control_studytree_tool(&host, {0, 620, 709, 300}, true, {});
};

TEST_F(ToolGroup, CollapsesIn9StepsOf60AndOpensIn11StepsOf50) {
    EXPECT_EQ(upper->setexpanding(false), 1);
    EXPECT_EQ(upper->timing_1->interval(), 0.01);
    // Eight steps of 60 lead from 600 to 120; a ninth would give 60, so it stops at the collapsed
    // height of 90.
    EXPECT_EQ(heights_until_rest(), (std::vector<int>{540, 480, 420, 360, 300, 240, 180, 120, 90}));
    EXPECT_EQ(upper->setexpanding(true), 1);
    // From 90, ten steps of 50 reach 590, and the last is cut to the full height of 600.
    EXPECT_EQ(heights_until_rest(),
              (std::vector<int>{140, 190, 240, 290, 340, 390, 440, 490, 540, 590, 600}));
    EXPECT_EQ(lower->unit_y(), 620);
}

TEST_F(ToolGroup, AskingForTheStateItIsInOrMovingToChangesNothing) {
    EXPECT_EQ(upper->setexpanding(true), 0);
    EXPECT_FALSE(upper->timing_1->running());
    EXPECT_EQ(upper->setexpanding(false), 1);
    // The state moved to already counts as the current one, so the second call returns 0 and the
    // nine steps go on undisturbed.
    EXPECT_EQ(upper->setexpanding(false), 0);
    EXPECT_EQ(heights_until_rest().size(), 9u);
}

TEST_F(ToolGroup, TheTitleTurnsACollapseBackToTheHeightItHadBefore) {
    click_title();
    EXPECT_FALSE(upper->m_isexpanding);
    EXPECT_TRUE(upper->uo_1->button_state);
    // Two ticks bring the height from 600 to 480, so the way back is 530, 580 and then 600.
    upper->timing_1->tick();
    upper->timing_1->tick();
    click_title();
    EXPECT_TRUE(upper->m_isexpanding);
    EXPECT_FALSE(upper->uo_1->button_state);
    EXPECT_EQ(heights_until_rest(), (std::vector<int>{530, 580, 600}));
}

TEST_F(ToolGroup, ALinkKeepsTheGapItFoundEvenWhenTheGroupsOverlap) {
    auto* overlapping = new control_studytree_tool(&host, {0, 280, 709, 200}, true, {});
    overlapping->constructor();
    lower->setchild(overlapping);
    // The gap is 280 - (620 + 300) = -640. A negative gap is kept as it is, so a move by 100 takes
    // the overlapping group from 280 to 380.
    EXPECT_EQ(lower->m_spacey, -640);
    upper->movey(100);
    EXPECT_EQ(lower->unit_y(), 720);
    EXPECT_EQ(overlapping->unit_y(), 720 + 300 - 640);
    // The last group of the chain moves alone.
    overlapping->movey(5);
    EXPECT_EQ(lower->unit_y(), 720);
}

TEST_F(ToolGroup, APresetCollapsedGroupShowsTheTopOfItsTitleAndKeepsItsFullHeight) {
    auto* group = new control_studytree_tool(&host, {0, 1000, 709, 392}, false,
                                             {.caption = "小工具", .icon = "stdy_toolsico4.gif"});
    group->constructor();
    // The title is 104 high but the collapsed group shows 90 of it. The full 392 stays in m_height
    // for opening later.
    EXPECT_EQ(group->unit_geometry(), (UnitRect{0, 1000, 709, 90}));
    EXPECT_EQ(group->uo_1->unit_geometry(), (UnitRect{0, 0, 709, 104}));
    EXPECT_EQ(group->m_height, 392);
    EXPECT_EQ(group->backcolor(), rgb_color(144, 179, 218));
    EXPECT_EQ(file_of(group->uo_1->dw_but()->p_1().filename), "but2state1_up.bmp");
    EXPECT_EQ(group->uo_1->dw_but()->txt_value(1), "小工具");
}

} // namespace
