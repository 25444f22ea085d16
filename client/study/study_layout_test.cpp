/*
 * Checks the layout arithmetic of the study window and of its client window without opening
 * either. The fixture names the controls and what may change in each as the window grows, and its
 * tests hold the rules at several sizes. The client window's tests start from the designed places
 * with a few values replaced and compare the results with worked numbers.
 */
#include "client/study/clients_layout.h"
#include "client/study/study_layout.h"
#include "platform/testing/layout_properties.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using layout_testing::bottom_of;
using layout_testing::Edge;
using layout_testing::right_of;

// Gives the layout function the two-argument form the fixture calls, with the client window at its
// designed place, 851, 150.
study_layout with_designed_clients(int width, int height) {
    const UnitRect clients = designed_study_layout().wsdy_clients;
    return lay_out_study_window(width, height, clients.x, clients.y);
}

class StudyWindowLayout : public layout_testing::LayoutTest<study_layout> {
  protected:
    // The first size is that of the designed frame; the third grows in height alone.
    StudyWindowLayout()
        : LayoutTest(with_designed_clients, designed_study_layout(),
                     {{3616, 2264}, {4000, 2600}, {3616, 3000}, {5400, 2400}}) {}

    // The buttons keep to the right edge, the client window grows both ways
    // and the side panel deepens with it.
    const Control minimise{"p_min", &study_layout::p_min, {.x = true}};
    // The flags name what follows the window's size; here only x does, so width, height and top
    // must stay as designed.
    const Control maximise{"p_max", &study_layout::p_max, {.x = true}};
    const Control close{"p_close", &study_layout::p_close, {.x = true}};
    const Control panel{"uo_left", &study_layout::uo_left, {.height = true}};
    const Control clients{
        "wsdy_clients", &study_layout::wsdy_clients, {.width = true, .height = true}};

    // The frame uo_face is left out because it lies under all the others and would fail the
    // overlap check.
    const std::vector<Control> all{minimise, maximise, close, panel, clients};
};

TEST_F(StudyWindowLayout, TheButtonsTouchAboveTheClientWindowBesideAPanelAsHighAsIt) {
    at_every_size(all, [&](const study_layout& l) {
        EXPECT_TRUE(in_a_row_apart(named(l, {minimise, maximise, close}), 0));
        EXPECT_TRUE(aligned(named(l, {minimise, maximise, close}), Edge::top));
        // The buttons end at 40 + 72 = 112, above the client window's top at 150.
        EXPECT_TRUE(in_a_column(named(l, {close, clients})));
        EXPECT_TRUE(in_a_row(named(l, {panel, clients})));
        EXPECT_EQ(l.uo_left.height, l.wsdy_clients.height);
        EXPECT_TRUE(none_overlap(named(l, all)));
    });
}

TEST_F(StudyWindowLayout, AGrowingWindowGrowsTheClientWindowAndKeepsTheButtonsAtTheRight) {
    expect_growth_followed(all);
}

TEST(StudyWindowClientPlace, TheClientWindowKeepsItsPlaceAndItsMarginsToTheEdges) {
    const study_layout designed = with_designed_clients(4000, 2600);
    const study_layout moved = lay_out_study_window(4000, 2600, 900, 200);
    EXPECT_EQ(moved.wsdy_clients.x, 900);
    EXPECT_EQ(moved.wsdy_clients.y, 200);
    // Both right edges are at 4000 - 30 = 3970: the client window moved 49 to the right is 49
    // narrower, 3070 instead of 3119.
    EXPECT_EQ(right_of(moved.wsdy_clients), right_of(designed.wsdy_clients));
    EXPECT_EQ(bottom_of(moved.wsdy_clients), bottom_of(designed.wsdy_clients));
    // Nothing is clamped: a tiny window leaves it no room.
    EXPECT_LT(with_designed_clients(300, 200).wsdy_clients.width, 0);
}

// Only the values a case depends on are set; the splitter's height and the rest stay as designed.
clients_places with_bar(int splitter_y, int bar_y, int bar_height) {
    clients_places places = designed_clients_places();
    places.st_mov.y = splitter_y;
    places.uo_1.y = bar_y;
    places.uo_1.height = bar_height;
    return places;
}

TEST(StudyClientLayout, TheToolsBarKeepsFiveHundredFromEitherEdge) {
    const struct {
        const char* name;
        clients_places now;
        int height;
        bool isauto;
        // Without isauto the bar's top follows the splitter, 12 lower: 1000 gives 1012, while 312
        // is raised to 500 and 1800 lowered to 2000 - 500 = 1500. With isauto the bar keeps its
        // height at the bottom edge: 2300 - 580 = 1720, and 2000 - 400 = 1600 is lowered to 1500.
        // At a height of 900 the two limits cross, 500 against 400, and the upper margin of 500
        // wins.
        int bar_y;
    } cases[] = {
        {"released high", with_bar(300, 0, 580), 2000, false, 500},
        {"released low", with_bar(1788, 0, 580), 2000, false, 1500},
        {"released between", with_bar(1000, 0, 580), 2000, false, 1012},
        {"grown by 300", with_bar(1408, 1420, 580), 2300, true, 1720},
        {"lower than 1000", with_bar(1408, 1420, 580), 900, true, 500},
        {"grown back", with_bar(488, 500, 400), 2000, true, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const clients_layout l = lay_out_clients(c.now, 3000, c.height, true, c.isauto);
        const clients_places& p = l.places;
        EXPECT_EQ(p.uo_1.y, c.bar_y);
        // Page, splitter and bar stand one on the other down to the bottom
        // edge, across the window, the splitter centred.
        EXPECT_TRUE(layout_testing::in_a_column_apart(
            {{"uo_web", p.uo_web}, {"st_mov", p.st_mov}, {"uo_1", p.uo_1}}, 0));
        EXPECT_EQ(bottom_of(p.uo_1), c.height);
        EXPECT_EQ(p.uo_web.width, 3000);
        EXPECT_EQ(p.uo_1.width, 3000);
        // The space left of the splitter equals the space right of it.
        EXPECT_EQ(p.st_mov.x, 3000 - right_of(p.st_mov));
        EXPECT_EQ(p.st_mov.height, c.now.st_mov.height);
        // The exercise windows take the page's size.
        EXPECT_EQ(l.page_width, p.uo_web.width);
        EXPECT_EQ(l.page_height, p.uo_web.height);
    }
}

TEST(StudyClientLayout, WithoutTheToolsBarThePageTakesTheWholeWindow) {
    const clients_layout l = lay_out_clients(with_bar(300, 0, 580), 2500, 1800, false, true);
    EXPECT_EQ(l.places.uo_web, (UnitRect{0, 0, 2500, 1800}));
    // The splitter stays where it was passed in, although the page now covers that place.
    EXPECT_EQ(l.places.st_mov.y, 300);
    EXPECT_EQ(l.page_width, 2500);
    EXPECT_EQ(l.page_height, 1800);
}

TEST(StudyClientLayout, TheDraggedSplitterCentresOnThePointer) {
    EXPECT_EQ(dragged_splitter_y(700, 12), 694);
    // An odd height leaves a half, 700 - 6.5 = 693.5, which goes down to 693; subtracting a whole
    // 13 / 2 = 6 would give 694.
    EXPECT_EQ(dragged_splitter_y(700, 13), 693);
}

} // namespace
