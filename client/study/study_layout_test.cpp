#include "client/study/clients_layout.h"
#include "client/study/study_layout.h"

#include <gtest/gtest.h>

namespace {

void expect_rect(const UnitRect& got, const UnitRect& want, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
}

TEST(StudyWindowLayout, ButtonsTouchAndEndEightyFromTheRightAndTheClientFillsTheRest) {
    const study_layout l = lay_out_study_window(4000, 2600, 851, 150);
    expect_rect(l.p_close, {3833, 40, 87, 72}, "p_close");
    expect_rect(l.p_max, {3746, 40, 87, 72}, "p_max");
    expect_rect(l.p_min, {3659, 40, 87, 72}, "p_min");
    expect_rect(l.uo_face, {0, 0, 4000, 2600}, "uo_face");
    expect_rect(l.wsdy_clients, {851, 150, 3119, 2300}, "wsdy_clients");
    expect_rect(l.uo_left, {27, 160, 814, 2300}, "uo_left");
    // The client window opens beside the side panel, over its top.
    expect_rect(designed_study_layout().wsdy_clients, {851, 150, 2400, 2096}, "designed");
    // A tiny window gives negative figures, applied as computed.
    EXPECT_EQ(lay_out_study_window(300, 200, 851, 150).wsdy_clients.width, -581);
}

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
        int bar_y, bar_height, splitter_y, page_height;
    } cases[] = {
        {"released high", with_bar(300, 0, 580), 2000, false, 500, 1500, 488, 488},
        {"released low", with_bar(1788, 0, 580), 2000, false, 1500, 500, 1488, 1488},
        {"released between", with_bar(1000, 0, 580), 2000, false, 1012, 988, 1000, 1000},
        {"grown by 300", with_bar(1408, 1420, 580), 2300, true, 1720, 580, 1708, 1708},
        {"lower than 1000", with_bar(1408, 1420, 580), 900, true, 500, 400, 488, 488},
        {"grown back", with_bar(488, 500, 400), 2000, true, 1500, 500, 1488, 1488},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const clients_layout l = lay_out_clients(c.now, 3000, c.height, true, c.isauto);
        EXPECT_EQ(l.places.uo_1.y, c.bar_y);
        EXPECT_EQ(l.places.uo_1.height, c.bar_height);
        EXPECT_EQ(l.places.st_mov.y, c.splitter_y);
        EXPECT_EQ(l.places.uo_web.height, c.page_height);
        EXPECT_EQ(l.page_height, c.page_height);
        EXPECT_EQ(l.page_width, 3000);
        EXPECT_EQ(l.places.st_mov.width, 3000 - 46);
        EXPECT_EQ(l.places.uo_1.width, 3000);
    }
}

TEST(StudyClientLayout, WithoutTheToolsBarThePageTakesTheWholeWindow) {
    const clients_layout l = lay_out_clients(with_bar(300, 0, 580), 2500, 1800, false, true);
    expect_rect(l.places.uo_web, {0, 0, 2500, 1800}, "uo_web");
    EXPECT_EQ(l.places.st_mov.y, 300);
    EXPECT_EQ(l.page_width, 2500);
    EXPECT_EQ(l.page_height, 1800);
}

TEST(StudyClientLayout, TheDraggedSplitterCentresOnThePointer) {
    EXPECT_EQ(dragged_splitter_y(700, 12), 694);
    EXPECT_EQ(dragged_splitter_y(700, 13), 693);
}

} // namespace
