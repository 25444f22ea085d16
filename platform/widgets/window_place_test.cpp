/*
 * Checks reachable_place against a table of rectangles, with no window or display needed.
 */
#include "platform/widgets/window_place.h"

#include <gtest/gtest.h>

namespace {

TEST(ReachablePlace, KeepsAPlaceOnTheScreensAndBringsAnyOtherOntoTheScreenHoldingMostOfIt) {
    const QRect wide(0, 0, 1600, 960);
    // Begins where wide ends, so a window covering x 1400 to 1787 lies wholly on the two together.
    const QRect beside(1600, 0, 1280, 1024);
    // Meets wide only at a corner and lies wholly at negative coordinates.
    const QRect above_left(-1280, -1024, 1280, 1024);
    struct Case {
        const char* name;
        QRect kept;
        QList<QRect> screens;
        QRect place;
    };
    // Where two screens compete, the larger share decides: {1500, 900, 300, 100} has 100 x 60 on
    // wide and 200 x 100 on beside, so it moves to x 1600. With no share at all the first in the
    // list is taken, which is why beside precedes wide in that case.
    const Case cases[] = {
        {"wholly on the screen", {100, 80, 388, 599}, {wide}, {100, 80, 388, 599}},
        {"at the screen's very corner", {1212, 361, 388, 599}, {wide}, {1212, 361, 388, 599}},
        {"spanning two screens", {1400, 100, 388, 599}, {wide, beside}, {1400, 100, 388, 599}},
        {"kept on a larger screen", {1532, 441, 388, 599}, {wide}, {1212, 361, 388, 599}},
        {"left of the screen", {-300, 20, 438, 600}, {wide}, {0, 20, 438, 600}},
        {"above the screen", {300, -50, 438, 500}, {wide}, {300, 0, 438, 500}},
        {"on a screen no longer there", {3000, 200, 388, 599}, {wide}, {1212, 200, 388, 599}},
        {"none held: the primary", {-2000, 5000, 388, 599}, {beside, wide}, {1600, 425, 388, 599}},
        {"larger than the screen", {50, 50, 2000, 1200}, {wide}, {0, 0, 1600, 960}},
        {"under the lower of two screens",
         {1500, 900, 300, 100},
         {wide, beside},
         {1600, 900, 300, 100}},
        {"on the second screen, off its top",
         {-600, -1100, 400, 300},
         {wide, above_left},
         {-600, -1024, 400, 300}},
        {"no screens known", {-300, 20, 438, 600}, {}, {-300, 20, 438, 600}},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the cases share one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::reachable_place(c.kept, c.screens), c.place);
    }
}

} // namespace
