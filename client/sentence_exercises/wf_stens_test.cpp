#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/wf_stens.h"
#include "client/sidepanel/control_studytree_stens.h"
#include "platform/testing/lesson_page_input.h"

namespace {

// The sentence exercise over a lesson whose sentence n, "汉语" and n, has the
// sound sn.wav (thirty seconds: ten a character) unless the test says
// otherwise.
class SentenceExercise : public ReadingWindowTest {
  protected:
    ~SentenceExercise() override {
        if (global_window<wf_stens>())
            window->close();
    }

    // Opens the window over `count` sentences, `missing` without a sound; its
    // page loads in the background.
    void open_lesson(int count, std::initializer_list<int> missing = {}) {
        QByteArray list;
        for (int row = 1; row <= count; ++row) {
            list += QStringLiteral("汉语%1\ts%1.wav\tp\than4 yu3\tSentence %1\n").arg(row).toUtf8();
            if (std::find(missing.begin(), missing.end(), row) == missing.end())
                write_sound(QStringLiteral("s%1.wav").arg(row), 30.0);
        }
        folder.write("l1/jresourcefile/sentsfile.txt", list);
        window = open_reading<wf_stens>(&loaded);
    }
    QString sound(int row) const { return folder.file(QStringLiteral("l1/s%1.wav").arg(row)); }

    int loaded = 0;
    wf_stens* window = nullptr;
};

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

// The stepping rule of the side page: Next goes off on the last sentence,
// Previous on the first, and the other comes back on.
TEST_F(SentenceExercise, TheSidePageStepsAndKeepsNextAndPreviousToTheLessonsEnds) {
    struct Case {
        int sentences;
        std::vector<std::pair<char, std::pair<bool, bool>>> presses; // next, previous on after
    };
    const Case cases[] = {
        {3, {{'N', {true, true}}, {'N', {false, true}}, {'P', {true, true}}, {'P', {true, false}}}},
        {2, {{'N', {false, true}}, {'P', {true, false}}}},
        {1, {{'N', {true, true}}, {'P', {true, true}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentences);
        open_lesson(c.sentences);
        control_studytree_stens page(nullptr);
        page.resize(300, 900);
        page.show();
        page.of_reset();
        EXPECT_TRUE(page.uo_1->button_enabled);
        EXPECT_FALSE(page.uo_2->button_enabled);
        for (const auto& [press, after] : c.presses) {
            click(press == 'N' ? page.uo_1 : page.uo_2);
            EXPECT_EQ(page.uo_1->button_enabled, after.first) << press;
            EXPECT_EQ(page.uo_2->button_enabled, after.second) << press;
        }
        const qsizetype played = sounds.played().size();
        click(page.uo_3);
        EXPECT_EQ(sounds.played().size(), played + 1);
        click(page.p_1);
        ASSERT_TRUE(testing_support::wait_for([] { return global_window<wf_stens>() == nullptr; }));
    }
}

TEST_F(SentenceExercise, TheSidePageStartsFromItsCaptionsAndDoesNothingWithoutTheWindow) {
    control_studytree_stens page(nullptr);
    page.resize(300, 900);
    page.show();
    EXPECT_EQ(page.uo_3->button_text, "复读");
    page.languagechanged();
    EXPECT_EQ(page.uo_3->button_text, "Repeat");
    EXPECT_EQ(page.uo_2->button_text, "Previous");
    page.of_reset();
    click(page.uo_1);
    EXPECT_TRUE(page.uo_1->button_enabled);
    EXPECT_FALSE(page.uo_2->button_enabled);
    EXPECT_TRUE(seen.isEmpty());
}

} // namespace
