#include "client/sentence_exercises/testing/reading_exercise_fixtures.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_stens.h"
#include "platform/testing/lesson_page_input.h"

namespace {

TEST_F(FullRead, ReadsEverySentenceWithASoundInTurnAndEndsByItself) {
    EXPECT_EQ(window->r_replay(), 1);
    EXPECT_EQ(window->r_replay(), 0); // already reading
    play_through();
    play_through();
    // The end of the last sentence resets it, and so does the run's end.
    // (Each wave control event is written down after the window's handling.)
    EXPECT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart", "StensReset('s1');",
                              "StensAction('s4');", "ReadStop", "ReadStart", "StensReset('s4');",
                              "StensReset('s4');", "ReadStop"}));
    EXPECT_FALSE(window->m_isplay);
    EXPECT_EQ(window->m_playrow, 4);

    // A new run starts at the first sentence again.
    seen.clear();
    EXPECT_EQ(window->r_replay(), 1);
    EXPECT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart"}));
}

TEST_F(FullRead, StopResetsThePlayingSentenceOnceAndTheStoppedSoundAdvancesNothing) {
    window->r_replay();
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart"}));
    EXPECT_EQ(window->r_restop(), 1);
    EXPECT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart", "StensReset('s1');", "ReadStop"}));
    EXPECT_FALSE(window->timing_1->running());
    EXPECT_EQ(window->m_playrow, 1);
    EXPECT_FALSE(window->m_isplay);

    // Stop while idle: nothing reaches the page.
    seen.clear();
    window->r_restop();
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(FullRead, MovesTheReadingPositionOneCharacterPerShareOfTheSound) {
    // Row 3 of four characters with a sound of two seconds.
    window->close();
    folder.write("l1/jresourcefile/sentsfile.txt",
                 "你好\tmissing.wav\n再见\tmissing.wav\n不客气啊\ts3.wav\n");
    write_sound("s3.wav", 2.0);
    window = open_reading<wf_fullread>();
    seen.clear();
    window->r_replay();
    EXPECT_EQ(window->timing_1->interval_ms(), 500);
    for (int tick = 0; tick < 5; ++tick)
        window->timing_1->tick();
    EXPECT_EQ(seen.mid(0, 5), (QStringList{"StensAction('s3');", "StensPosition('s3','1');",
                                           "StensPosition('s3','2');", "StensPosition('s3','3');",
                                           "StensPosition('s3','4');"}));
    // The fifth tick ends the mark; the sentence stays marked until its sound
    // has ended.
    EXPECT_FALSE(window->timing_1->running());
    EXPECT_FALSE(seen.contains("StensReset('s3');"));
    play_through();
    EXPECT_EQ(seen.count("StensReset('s3');"), 2); // its end, then the run's
}

// The frame covers the window and the page keeps the same margin all round.
TEST(ReadingWindowLayout, KeepsThePageMarginAndCoversTheWindowWithTheFrame) {
    const std::pair<int, int> sizes[] = {{3246, 2200}, {2000, 1500}, {74, 56}, {60, 40}};
    const UnitRect pages[] = {
        {37, 28, 3172, 2144}, {37, 28, 1926, 1444}, {37, 28, 0, 0}, {37, 28, 0, 0}};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto [width, height] = sizes[i];
        const reading_places places = lay_out_reading_window(width, height);
        EXPECT_EQ(places.ole_2, pages[i]) << width;
        EXPECT_EQ(places.uo_face, (UnitRect{0, 0, width, height})) << width;
    }
}

TEST_F(FullRead, BothWindowsLayTheirPageOutWhenResized) {
    wf_stens* stens = open_reading<wf_stens>();
    for (sentence_reading_window* reading : {static_cast<sentence_reading_window*>(window),
                                             static_cast<sentence_reading_window*>(stens)}) {
        set_unit_geometry(*reading, {0, 0, 2000, 1500});
        const UnitRect size = unit_geometry(*reading);
        const UnitRect page = unit_geometry(*reading->ole_2);
        // Within a pixel of the layout, as units round to pixels.
        EXPECT_NEAR(page.width, size.width - 74, 4) << reading->objectName().toStdString();
        EXPECT_NEAR(page.height, size.height - 56, 4) << reading->objectName().toStdString();
        EXPECT_NEAR(unit_geometry(*reading->uo_face).width, size.width, 4);
    }
    stens->close();
}

} // namespace
