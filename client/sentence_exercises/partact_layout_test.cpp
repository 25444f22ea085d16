#include "client/sentence_exercises/partact_layout.h"
#include "platform/testing/layout_properties.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class PartactLayout : public layout_testing::LayoutTest<partact_places> {
  protected:
    PartactLayout()
        : LayoutTest(
              [](int width, int height) {
                  return lay_out_partact(designed_partact_places(), width, height);
              },
              designed_partact_places(),
              // Client areas from the window's first size to a large screen's.
              {{3374, 2200}, {4000, 2400}, {4800, 3000}, {6400, 3600}}) {}

    // The page widens and deepens with the window, the wave control and its
    // slider widen, and everything under the page keeps its distance to the
    // bottom edge.
    const Control page{"ole_2", &partact_places::ole_2, {.width = true, .height = true}};
    const Control start{"uo_2", &partact_places::uo_2, {.y = true}};
    const Control stop{"uo_1", &partact_places::uo_1, {.y = true}};
    const Control replay{"uo_3", &partact_places::uo_3, {.y = true}};
    const Control stop_replay{"uo_4", &partact_places::uo_4, {.y = true}};
    const Control wave{"ole_1", &partact_places::ole_1, {.y = true, .width = true}};
    const Control slider{"htb_1", &partact_places::htb_1, {.y = true, .width = true}};
    const Control stop_recording{"uo_7", &partact_places::uo_7, {.y = true}};
    const Control state{"st_4", &partact_places::st_4, {.y = true}};
    const Control speaker_picture{"p_1", &partact_places::p_1, {.y = true}};
    const Control speaker_name{"st_1", &partact_places::st_1, {.y = true}};
    const Control learner_picture{"p_2", &partact_places::p_2, {.y = true}};
    const Control learner_name{"st_name", &partact_places::st_name, {.y = true}};
    const Control chooser{"uo_5", &partact_places::uo_5, {.y = true}};

    const std::vector<Control> all{
        page,         start,           stop,           replay, stop_replay,
        wave,         slider,          stop_recording, state,  speaker_picture,
        speaker_name, learner_picture, learner_name,   chooser};
};

TEST_F(PartactLayout, ThePageStandsAboveTheButtonRowTheWaveAndTheRolesAtEverySize) {
    at_every_size(all, [&](const partact_places& p) {
        EXPECT_TRUE(none_overlap(named(p, all)));
        EXPECT_TRUE(in_a_row(named(p, {start, stop, replay, stop_replay})));
        EXPECT_TRUE(in_a_column(named(p, {page, stop, wave, slider, stop_recording})));
        EXPECT_TRUE(in_a_row(named(p, {state, stop_recording})));
        // The learner's role in the left column, the speaking role beside it,
        // each picture over its name.
        EXPECT_TRUE(in_a_row(named(p, {learner_picture, speaker_picture, wave})));
        EXPECT_TRUE(in_a_column(named(p, {speaker_picture, speaker_name})));
        EXPECT_TRUE(in_a_column(named(p, {page, learner_picture, learner_name, chooser})));
    });
}

TEST_F(PartactLayout, AGrowingWindowWidensThePageAndTheWaveAndKeepsTheBandAtTheBottom) {
    expect_growth_followed(all);
}

} // namespace
