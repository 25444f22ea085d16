#include "client/sentence_exercises/followread_layout.h"
#include "platform/testing/layout_properties.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class FollowreadLayout : public layout_testing::LayoutTest<followread_places> {
  protected:
    FollowreadLayout()
        : LayoutTest(
              [](int width, int height) {
                  return lay_out_followread(designed_followread_places(), width, height);
              },
              designed_followread_places(),
              // Client areas from the window's first size to a large screen's.
              {{3323, 2356}, {4000, 2400}, {4800, 3000}, {6400, 3600}}) {}

    // The page widens and deepens with the window, the wave control and what
    // lies right of it widen, and everything under the page keeps its distance
    // to the bottom edge.
    const Control page{"ole_2", &followread_places::ole_2, {.width = true, .height = true}};
    const Control full_text{"rb_1", &followread_places::rb_1, {.y = true}};
    const Control single{"rb_2", &followread_places::rb_2, {.y = true}};
    const Control start{"cb_4", &followread_places::cb_4, {.y = true}};
    const Control stop{"cb_5", &followread_places::cb_5, {.y = true}};
    const Control replay{"cb_6", &followread_places::cb_6, {.y = true}};
    const Control stop_replay{"cb_3", &followread_places::cb_3, {.y = true}};
    const Control wave{"ole_1", &followread_places::ole_1, {.y = true, .width = true}};
    const Control slider{"htb_1", &followread_places::htb_1, {.y = true, .width = true}};
    const Control stop_recording{"cb_2", &followread_places::cb_2, {.y = true}};
    const Control state{"st_4", &followread_places::st_4, {.y = true, .width = true}};
    const Control panel{"uo_1", &followread_places::uo_1, {.y = true, .width = true}};

    const std::vector<Control> band{start, stop,   replay,         stop_replay,
                                    wave,  slider, stop_recording, state};

    // Every control but the single-sentence panel, which covers the band
    // when shown.
    std::vector<Control> side_by_side() const {
        std::vector<Control> controls = band;
        controls.insert(controls.end(), {page, full_text, single});
        return controls;
    }
    std::vector<Control> all() const {
        std::vector<Control> controls = side_by_side();
        controls.push_back(panel);
        return controls;
    }
};

TEST_F(FollowreadLayout, ThePageStandsAboveTheModeSwitchesAndThePracticeBandAtEverySize) {
    at_every_size(all(), [&](const followread_places& p) {
        EXPECT_TRUE(none_overlap(named(p, side_by_side())));
        EXPECT_TRUE(in_a_column(named(p, {page, full_text, wave, slider, stop_recording})));
        EXPECT_TRUE(in_a_row(named(p, {full_text, single})));
        EXPECT_TRUE(in_a_column(named(p, {start, stop, replay, stop_replay})));
        EXPECT_TRUE(in_a_row(named(p, {start, wave})));
        EXPECT_TRUE(in_a_row(named(p, {stop_recording, state})));
        // The single-sentence panel, when shown, covers the practice band and
        // leaves the page and the mode switches free.
        EXPECT_TRUE(all_inside(named(p, band), p.uo_1));
        EXPECT_TRUE(none_overlap(named(p, {panel, page, full_text, single})));
    });
}

TEST_F(FollowreadLayout, AGrowingWindowWidensThePageAndTheWaveAndKeepsTheBandAtTheBottom) {
    expect_growth_followed(all());
}

} // namespace
