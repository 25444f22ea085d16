#include "client/sentence_exercises/testing/reading_exercise_fixtures.h"
#include "client/sentence_exercises/wf_stens.h"
#include "platform/testing/lesson_page_input.h"

namespace {

TEST_F(SentenceExercise, StandsOnTheFirstSentenceWithItsSoundHeldAndNothingPlayed) {
    open_lesson(3, {2});
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(window->m_currow, 1);
    EXPECT_EQ(window->ole_1->GetTimeCount(), 30.0); // the first sound, for its length
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(sounds.played().isEmpty());
}

TEST_F(SentenceExercise, AnEmptyLessonNeverMoves) {
    open_lesson(0);
    EXPECT_EQ(window->m_currow, 0);
    EXPECT_EQ(window->nextitem(), 0);
    EXPECT_EQ(window->frontitem(), 0);
    EXPECT_EQ(window->replay(), 1);
    EXPECT_TRUE(sounds.played().isEmpty());
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(SentenceExercise, StepsShowPlayAndMarkEachSentence) {
    copy_page_templates(folder.path(), {"single_stens", "sentences"});
    open_lesson(3, {2});
    ASSERT_TRUE(page_loads(*window));
    EXPECT_EQ(window->nextitem(), 1);
    // No sound for row 2: shown, not played, not marked.
    EXPECT_EQ(seen, (QStringList{"GotoStens(2);", "StensAction(2);"}));
    EXPECT_TRUE(sounds.played().isEmpty());
    EXPECT_EQ(window->nextitem(), 2);
    EXPECT_EQ(window->nextitem(), 0);
    EXPECT_EQ(seen.mid(2), (QStringList{"GotoStens(3);", "StensAction(3);", "StensReset('s3');",
                                        "StensAction('s3');"}));
    EXPECT_EQ(sounds.played(), QStringList{sound(3)});
    EXPECT_TRUE(window->timing_1->running());

    seen.clear();
    EXPECT_EQ(window->replay(), 1);
    EXPECT_EQ(seen, (QStringList{"StensReset('s3');", "StensAction('s3');"}));
    EXPECT_EQ(sounds.played(), (QStringList{sound(3), sound(3)}));

    // The mark ends with a reset one step after its last position.
    for (int tick = 0; tick < 3; ++tick)
        window->timing_1->tick();
    EXPECT_EQ(seen.mid(2), (QStringList{"StensPosition('s3','1');", "StensPosition('s3','2');",
                                        "StensPosition('s3','3');"}));
    window->timing_1->tick();
    EXPECT_EQ(seen.last(), "StensReset('s3');");
    EXPECT_FALSE(window->timing_1->running());

    seen.clear();
    EXPECT_EQ(window->frontitem(), 1);
    EXPECT_EQ(window->frontitem(), 2);
    EXPECT_EQ(window->frontitem(), 0);
    EXPECT_EQ(seen.mid(2, 4), (QStringList{"GotoStens(1);", "StensAction(1);", "StensReset('s1');",
                                           "StensAction('s1');"}));
    // Row 1's sound is loaded again after row 3's.
    EXPECT_EQ(sounds.played().last(), sound(1));
}

TEST_F(SentenceExercise, StepsBeforeThePageIsThereOnlyMoveTheRow) {
    open_lesson(2); // and steps before its page has loaded
    EXPECT_EQ(window->nextitem(), 2);
    EXPECT_EQ(window->m_currow, 2);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(sounds.played().isEmpty());
    // Replay plays the row it moved to, with the length the wave control
    // still holds.
    window->replay();
    EXPECT_EQ(sounds.played(), QStringList{sound(2)});
}

} // namespace
