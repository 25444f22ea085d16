/*
 * Exercises the board through its public members and simulated clicks, with the timers advanced by
 * explicit ticks so that positions and pictures along a pick can be checked exactly. The tests
 * load a lesson, mostly of eight words, send candidates through both flights to their judgement,
 * and then read places, texts and the recorded sound files. A recorded list starts with the sound
 * of the first question, since initialize already shows it.
 */
#include "client/wordgame/testing/game_test_support.h"

#include "platform/testing/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using Board = GameBoardTest;

QPoint place(const platform::Control* c) {
    return {c->unit_x(), c->unit_y()};
}

TEST_F(Board, LaysItselfOutForItsSize) {
    // The two panels are centred and a half unit is cut towards zero: 3048 leaves (3048 - 2546) /
    // 2 = 251 for dw_1, 2547 leaves 0 and 2543 leaves -1, where rounding down would give -2. The
    // score line runs from 1632 to 200 short of the right edge, 3048 - 1832 = 1216, and at 1800
    // its width stops at 0 instead of -32.
    const struct {
        const char* name;
        int width, height;
        UnitRect st_2, dw_1, dw_jg, st_btm2;
        int st_btm1_y;
    } cases[] = {
        {"game window's board",
         3048,
         2280,
         {0, 2172, 3048, 108},
         {251, 240, 2546, 1800},
         {36, 236, 2976, 1808},
         {1632, 2186, 1216, 80},
         2186},
        {"one unit wider than the grid",
         2547,
         2280,
         {0, 2172, 2547, 108},
         {0, 240, 2546, 1800},
         {-214, 236, 2976, 1808},
         {1632, 2186, 715, 80},
         2186},
        {"three units narrower",
         2543,
         2280,
         {0, 2172, 2543, 108},
         {-1, 240, 2546, 1800},
         {-216, 236, 2976, 1808},
         {1632, 2186, 711, 80},
         2186},
        {"too narrow for the score line",
         1800,
         1000,
         {0, 892, 1800, 108},
         {-373, -400, 2546, 1800},
         {-588, -404, 2976, 1808},
         {1632, 906, 0, 80},
         906},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->set_unit_size(c.width, c.height);
        EXPECT_EQ(board->st_1->unit_geometry(), (UnitRect{0, 0, c.width, 96}));
        EXPECT_EQ(board->st_2->unit_geometry(), c.st_2);
        EXPECT_EQ(board->dw_1->unit_geometry(), c.dw_1);
        EXPECT_EQ(board->dw_jg->unit_geometry(), c.dw_jg);
        EXPECT_EQ(board->st_btm2->unit_geometry(), c.st_btm2);
        EXPECT_EQ(board->st_btm1->unit_geometry(), (UnitRect{18, c.st_btm1_y, 1550, 96}));
        EXPECT_EQ(board->st_top->unit_geometry(), (UnitRect{18, 8, 1847, 76}));
    }
}

TEST_F(Board, StartsAFirstRoundFromTheLessonsWords) {
    EXPECT_EQ(board->dw_1->rowcount(), 0);
    EXPECT_EQ(board->initialize(lesson(eight_words)), 1);
    EXPECT_EQ(board->m_datadir, folder.path() + "lesson/");
    EXPECT_EQ(board->dwm.row_count(), 8);
    EXPECT_EQ(board->dwm.text(8, "m_word"), "再见");
    EXPECT_EQ(board->st_top->text(), "8 questions");
    EXPECT_EQ(board->st_btm1->text(), "Question 1");
    EXPECT_EQ(board->st_btm2->text(), "Full 5.00, now 5.00");
    EXPECT_EQ(board->dw_1->m_tu->text(), board->m_questions.front().m_tu);
    EXPECT_TRUE(board->dw_jg->isHidden());
    // An unused candidate must have an empty tag, otherwise dw_1_clicked would send the hand to a
    // blank word.
    for (grid_text* c : board->dw_1->candidates)
        EXPECT_EQ(c->tag, c->text().isEmpty() ? "" : "1") << c->objectName().toStdString();
    EXPECT_EQ(sounds.played(), QStringList{folder.path() + "sound/nwgame/next.wav"});
}

TEST_F(Board, RefusesARoundFromFewerThanFiveWords) {
    const QString four = eight_words.section('\n', 0, 3);
    board->initialize(lesson(four));
    EXPECT_EQ(board->f_reset(1, 1), 0);
    EXPECT_EQ(board->st_btm1->text(), "No round");
    EXPECT_EQ(board->st_btm2->text(), "—\\—");
    EXPECT_EQ(board->dw_1->rowcount(), 0);

    // Nor from a lesson without a word list, and without a message.
    board->initialize(folder.path() + "nothing/");
    EXPECT_EQ(board->dwm.row_count(), 0);
    EXPECT_EQ(board->m_datadir, folder.path() + "nothing/");
    EXPECT_EQ(board->st_btm1->text(), "No round");
}

TEST_F(Board, KeepsTheSettingsOfTheLastRoundWithinRange) {
    board->initialize(lesson(eight_words));
    // Both values of each pair lie outside 1 to 5 and 1 to 3, so the board keeps the 5 and 3 it
    // was built with.
    for (auto [num, type] : {std::pair{0, 0}, {6, 4}, {-3, 9}}) {
        EXPECT_EQ(board->f_reset(num, type), 1);
        EXPECT_EQ(board->m_daannum, 5);
        EXPECT_EQ(board->m_testtype, 3);
    }
    board->f_reset(2, 1);
    EXPECT_EQ(board->m_daannum, 2);
    EXPECT_EQ(board->m_testtype, 1);
    EXPECT_TRUE(board->dw_1->candidates[2]->text().isEmpty());
    EXPECT_TRUE(board->dw_1->candidates[2]->tag.isEmpty());
}

// The hand flies from its place at the side of the answer box to the middle
// of m_a in ten ticks, then carries the word home in eleven.
TEST_F(Board, TheHandFetchesThePickedWordTickByTick) {
    board->initialize(lesson(eight_words));
    grid_text* word = board->dw_1->candidates[0];
    ASSERT_EQ(place(board->dw_1->c_y), QPoint(1966, 1236));
    ASSERT_EQ(board->f_go2(word), 1);
    EXPECT_EQ(board->f_go2(board->dw_1->candidates[1]), 0);
    for (int tick = 1; tick <= 9; ++tick) {
        board->timing_1->tick();
        EXPECT_EQ(board->dw_1->c_y->unit_x(), 1966 - 100 * tick);
    }
    EXPECT_TRUE(board->timing_1->running());
    // After nine ticks x is 1066, 24 short of its target; the tenth tick goes just those 24 to
    // 1042 instead of a full 100, and the arrival itself calls f_takeback.
    board->timing_1->tick();
    EXPECT_FALSE(board->timing_1->running());
    EXPECT_TRUE(board->timing_2->running());
    EXPECT_EQ(place(board->dw_1->c_y), QPoint(1042, 338));
    // 109 and 88 are half the hand's width and height, as move_arm ties the cord to its centre.
    EXPECT_EQ(board->dw_1->c_x->end1(), QPoint(1042 + 109, 338 + 88));
    EXPECT_EQ(board->dw_1->c_y->picturename(), board->m_hand2);

    board->timing_2->tick();
    // The way back is slower, 90 a tick: the 932 units from 1042 to 1974 take ten full steps and a
    // last one of 32.
    EXPECT_EQ(place(board->dw_1->c_y).x(), 1132);
    // The word's middle is at the hand's top-left corner.
    EXPECT_EQ(word->unit_x(), plus_half(board->dw_1->c_y->unit_x(), -795));
    EXPECT_EQ(word->unit_y(), board->dw_1->c_y->unit_y() - 50);
    EXPECT_EQ(run(board->timing_2), 10);
    // The hand comes to rest at hand_home(), 8 and 12 units from where it stood at the start. Its
    // picture is m_hand1 after either judgement, so the test need not know whether candidate 0 is
    // the answer.
    EXPECT_EQ(place(board->dw_1->c_y), QPoint(1974, 1248));
    EXPECT_EQ(board->dw_1->c_y->picturename(), board->m_hand1);
    EXPECT_EQ(sounds.played().mid(1, 2), (QStringList{folder.path() + "sound/nwgame/take.wav",
                                                      folder.path() + "sound/nwgame/back.wav"}));
}

TEST_F(Board, AWrongPickIsStruckOutAndCostsItsShare) {
    board->initialize(lesson(eight_words));
    grid_text* wrong = wrong_candidate();
    const QPoint was = place(wrong);
    pick(wrong);
    EXPECT_EQ(place(wrong), was);
    EXPECT_TRUE(wrong->strikethrough());
    // rgb_color(255, 0, 0) keeps red in the lowest byte, so pure red reads 255.
    EXPECT_EQ(wrong->color(), 255);
    EXPECT_TRUE(wrong->tag.isEmpty());
    EXPECT_FALSE(board->m_isrun);
    EXPECT_EQ(board->st_btm2->text(), "Full 5.00, now 4.00");
    EXPECT_EQ(sounds.played().last(), folder.path() + "sound/nwgame/error.wav");

    // A struck-out word is no longer picked; a click on it does nothing.
    QTest::mouseClick(board->dw_1, Qt::LeftButton, {}, wrong->geometry().center());
    EXPECT_FALSE(board->timing_1->running());

    grid_text* right = right_candidate();
    pick(right);
    // The question was worth 5 and lost 1 to the wrong pick, so 4 go into the total. The score
    // line below keeps its text, since f_end calls f_setfzstate only for a wrong pick.
    EXPECT_EQ(board->m_jifencount, game_points::whole(4));
    EXPECT_TRUE(board->m_isrun);
    EXPECT_TRUE(board->timing_3->running());
    const UnitRect box = board->dw_1->rr_5->unit_geometry();
    EXPECT_EQ(right->unit_x(), plus_half(box.x, box.width - right->unit_width()));
    EXPECT_EQ(right->unit_y(), plus_half(box.y, box.height - right->unit_height()));
    EXPECT_EQ(board->st_btm2->text(), "Full 5.00, now 4.00");
    EXPECT_EQ(sounds.played().last(), folder.path() + "sound/nwgame/right.wav");
    EXPECT_EQ(board->f_go2(wrong_candidate()), 0);
}

TEST_F(Board, ARightAnswerFlashesThenTheNextQuestionComes) {
    board->initialize(lesson(eight_words));
    grid_text* right = right_candidate();
    const QPoint was = place(right);
    pick(right);
    QStringList box;
    // Five ticks swap the box's pictures, and the sixth restores the resting one and moves on. The
    // question text is read before each tick, so it must still be the first one when the sixth
    // begins.
    for (int tick = 1; tick <= 6; ++tick) {
        EXPECT_EQ(board->st_btm1->text(), "Question 1");
        board->timing_3->tick();
        box << board->dw_1->rr_5->picturename();
    }
    const QString lit = board->m_dtk2, rest = board->m_dtk1;
    EXPECT_EQ(box, (QStringList{lit, rest, lit, rest, lit, rest}));
    EXPECT_FALSE(board->timing_3->running());
    EXPECT_EQ(board->st_btm1->text(), "Question 2");
    EXPECT_EQ(board->dw_1->m_tu->text(), board->m_questions[1].m_tu);
    EXPECT_EQ(place(right), was);
    EXPECT_FALSE(board->m_isrun);
}

TEST_F(Board, ANewRoundCallsOffAPickUnderWay) {
    board->initialize(lesson(eight_words));
    grid_text* word = board->dw_1->candidates[0];
    const QPoint was = place(word);
    board->f_go2(word);
    // Two ticks take the hand off its place but not yet to the word, so the round is reset in
    // mid-flight.
    board->timing_1->tick();
    board->timing_1->tick();
    EXPECT_EQ(board->f_reset(3, 1), 1);
    for (platform::Timing* t : {board->timing_1, board->timing_2, board->timing_3})
        EXPECT_FALSE(t->running());
    EXPECT_FALSE(board->m_isrun);
    EXPECT_EQ(place(board->dw_1->c_y), QPoint(1974, 1248));
    EXPECT_EQ(place(word), was);
    EXPECT_EQ(board->st_btm1->text(), "Question 1");
    EXPECT_EQ(board->f_go2(board->dw_1->candidates[1]), 1);
}

TEST_F(Board, ARoundAnsweredRightThroughoutEndsWithFullMarks) {
    board->initialize(lesson(eight_words));
    for (size_t question = 1; question <= board->m_questions.size(); ++question) {
        pick(right_candidate());
        // Running the flash out is what shows the next question; after the last one, the sixth
        // tick brings up the result panel.
        ASSERT_EQ(run(board->timing_3), 6);
    }
    EXPECT_TRUE(board->dw_1->isHidden());
    EXPECT_FALSE(board->dw_jg->isHidden());
    // Eight questions at 5 points each make 40, all of the 40 to be had, hence the 100 in c.
    EXPECT_EQ(board->dw_jg->a->text(), "40");
    EXPECT_EQ(board->dw_jg->c->text(), "100");
    EXPECT_EQ(board->dw_jg->d->text(), "Perfect");
    EXPECT_EQ(board->dw_jg->p_1->picturename(), folder.path() + "skin/game01/pingfen5.jpg");
    EXPECT_EQ(board->st_btm1->text(), "Finished");
    EXPECT_EQ(board->st_btm2->text(), "—\\—");
    EXPECT_EQ(sounds.played().last(), folder.path() + "sound/nwgame/finished.wav");
}

TEST_F(Board, TheSpeakerReadsTheWordAlsoDuringAPick) {
    // A file for each of the eight words lets whichever question comes first have its sound.
    for (int i = 1; i <= 8; ++i)
        folder.write(QStringLiteral("lesson/w%1.wav").arg(i), "RIFF");
    board->initialize(lesson(eight_words));
    // Type 1 is needed because a mixed round may open with a translation question, which has no
    // speaker to click.
    board->f_reset(5, 1);
    const QString sound = folder.path() + "lesson/" + board->dw_1->row().m_wav;
    ASSERT_FALSE(board->dw_1->p_sound->isHidden());
    board->f_go2(board->dw_1->candidates[0]);
    // Created after f_go2, so that the sound of the hand setting off is not in its list.
    testing_support::RecordingSounds heard;
    QTest::mouseClick(board->dw_1, Qt::LeftButton, {}, board->dw_1->p_sound->geometry().center());
    EXPECT_EQ(heard.played(), QStringList{sound});
    EXPECT_TRUE(board->timing_1->running());

    // A translation question has no sound and shows no speaker.
    board->f_reset(5, 2);
    EXPECT_TRUE(board->dw_1->p_sound->isHidden());
}

TEST_F(Board, ThePinyinHintReadsTheWordInPlaceOfTheNextSound) {
    // w1.wav is the one sound file in the lesson folder, so a question pointed at w9.wav has none
    // to play.
    folder.write("lesson/w1.wav", "RIFF");
    const QString words = eight_words;
    const struct {
        const char* name;
        bool hint, sound, file;
        QString heard; // "" nothing, "next", or "word"
    } cases[] = {
        {"hint, sound off, file", true, false, true, "word"},
        {"hint, sound off, no file", true, false, false, ""},
        {"hint, sound on, no file", true, true, false, "next"},
        {"hint, sound on, file", true, true, true, "word"},
        {"no hint", false, true, true, "next"},
    };
    board->initialize(lesson(words));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board->m_ispinyinhint = c.hint;
        board->m_issound = c.sound;
        board->m_questions[0].m_wav = c.file ? "w1.wav" : "w9.wav";
        testing_support::RecordingSounds heard;
        // With the hint on, the word's own sound comes first and ignores m_issound; when its file
        // is missing the board falls back to the next sound, which m_issound can silence.
        board->f_nextitem(1);
        const QStringList expected = c.heard.isEmpty() ? QStringList()
                                     : c.heard == "next"
                                         ? QStringList{folder.path() + "sound/nwgame/next.wav"}
                                         : QStringList{folder.path() + "lesson/w1.wav"};
        EXPECT_EQ(heard.played(), expected);
    }
}

} // namespace
