/*
 * Checks the slide arithmetic without a window by feeding each position back into the next tick
 * until the step says it is done. One test follows two long slides at their first and last ticks;
 * the other runs a table of starts at, past and short of each end.
 */
#include "client/onlinetalk/chat_slide.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The positions after each tick until the slide ends.
std::vector<int> slide(bool hiding, int y, int height, int resting_y) {
    std::vector<int> positions;
    // The first step is seeded as not done, so even a window already at its end takes one tick.
    // The cap of 1000 makes a slide that never ends fail the comparison instead of hanging the
    // test.
    for (chat_slide_step step{y, false}; !step.done && positions.size() < 1000;) {
        step = chat_slide_tick(hiding, step.y, height, resting_y);
        positions.push_back(step.y);
    }
    return positions;
}

TEST(ChatSlide, AWindowOf1616At100SlidesOutIn23TicksAndBackIn36) {
    // Twenty-two moves of 80 take 100 to -1660, past the end at 10 - 1616 = -1606, and the
    // twenty-third tick sets the end.
    const std::vector<int> out = slide(true, 100, 1616, 100);
    ASSERT_EQ(out.size(), 23u);
    EXPECT_EQ((std::vector<int>(out.begin(), out.begin() + 2)), (std::vector<int>{20, -60}));
    EXPECT_EQ((std::vector<int>(out.end() - 3, out.end())),
              (std::vector<int>{-1580, -1660, -1606}));

    // Thirty-five moves of 50 take -1606 to 144, and the next tick sets 100.
    const std::vector<int> back = slide(false, -1606, 1616, 100);
    ASSERT_EQ(back.size(), 36u);
    EXPECT_EQ((std::vector<int>(back.begin(), back.begin() + 2)), (std::vector<int>{-1556, -1506}));
    EXPECT_EQ((std::vector<int>(back.end() - 3, back.end())), (std::vector<int>{94, 144, 100}));
}

// The end test comes before the move: a window already at or past its end
// is put there exactly in one tick.
TEST(ChatSlide, EachEndIsReachedExactlyWhetherPassedOrMet) {
    const struct {
        const char* name;
        bool hiding;
        int y;
        int height;
        int resting_y;
        std::vector<int> positions;
    } rows[] = {
        {"out of sight already", true, -590, 600, 0, {-590}},
        {"above the end", true, -700, 600, 0, {-590}},
        {"passing the end by a step", true, -500, 600, 0, {-580, -660, -590}},
        {"back at its place", false, 40, 600, 40, {40}},
        {"below its place", false, 90, 600, 40, {40}},
        {"a distance of a multiple of 50", false, -60, 600, 40, {-10, 40, 40}},
        {"a window shorter than a step", true, 0, 40, 0, {-80, -30}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(slide(row.hiding, row.y, row.height, row.resting_y), row.positions);
    }
}

} // namespace
