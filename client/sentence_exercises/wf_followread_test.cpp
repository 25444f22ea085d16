/*
 * Drives a real follow-read window through its buttons, the F4 key and page clicks, and checks
 * what it does to the page, the wave control and the recording files. A practice test switches to
 * whole-text mode, starts, lets the fake speaker finish a sound with play_through and then ends
 * the recording. Its main check is seen, one ordered list of page calls and wave events, so an
 * expected list fixes the order as well as the content. Tests clear the list between phases to
 * compare each one by itself. The last tests cover how a click or a drag in the page picks the
 * panel's sentence.
 */
#include "client/exercise_mode/exercise_mode.h"
#include "client/sentence_exercises/sentence_page.h"
#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/wf_followread.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/widgets/runtime_color.h"
#include "wavectl/testing/pcm_samples.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The follow-read window over a lesson of four sentences: 1 and 4 have
// their model sounds, 2 has none, 3 names a file that is no sound. The wave
// control plays into a fake speaker and records from a fake microphone (the
// test is their clock); the page calls and the wave control's events are
// written down in one sequence, each event after what the window did on it.
class FollowRead : public RecordingWindowTest<wf_followread> {
  protected:
    // The stop button is given as a pointer to member because no window exists yet while the base
    // is being constructed.
    FollowRead() : RecordingWindowTest("followread", &wf_followread::cb_2, Qt::Key_F4) {
        // Row 1 names its file with a backslash and a capital S, while the file is written as
        // s1.wav with a slash, so each test that plays row 1 also depends on the name being
        // matched. The list at the end holds the files that get real sounds.
        write_lesson("你好\tjresourcefile\\S1.wav\tlihua\tni3 hao3\tHello\n"
                     "再见\tjresourcefile/s2.wav\n"
                     "谢谢\tjresourcefile/s3.wav\n"
                     "不客气啊\tjresourcefile/s4.wav\n",
                     {"jresourcefile/s1.wav", "jresourcefile/s4.wav"});
        // This file exists but cannot be played, unlike row 2's, which is absent. Both rows have
        // to be skipped.
        folder.write("l1/jresourcefile/s3.wav", "no sound");
        copy_page_templates(folder.path(), {"followread", "sentences"});
        open_window({0, 0, 3323, 2356});
    }

    // A point at `share` of the width of sentence `row`'s Chinese text in the
    // page, in the view's pixels.
    QPoint chinese_point(int row, double share) {
        // Measures the text itself through a range, as the element's box may be wider than its
        // characters. The row becomes a zero-based index, and share 0.5 gives the middle of the
        // text.
        const QVariantList at =
            testing_support::evaluate_in_page(
                *window->ole_2->view(),
                QStringLiteral(
                    "(function () {"
                    "  var text = document.createRange();"
                    "  text.selectNodeContents("
                    "      document.querySelectorAll('.line')[%1].querySelector('.rest'));"
                    "  var r = text.getBoundingClientRect();"
                    "  return [r.x + r.width * %2, r.y + r.height / 2];"
                    "})()")
                    .arg(row - 1)
                    .arg(share))
                .toList();
        // A script that fails yields no pair, and the null point is returned instead of reading
        // past the list.
        return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint();
    }

    // A radio button takes clicks on its mark and caption only.
    void switch_mode(QRadioButton* button) {
        // Without a position QTest clicks the widget's centre, which can lie beside a short
        // caption; eight pixels from the left is on the mark.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
};

TEST_F(FollowRead, OpensInSingleSentenceModeWithNothingToReplay) {
    EXPECT_TRUE(window->rb_2->isChecked());
    EXPECT_TRUE(window->uo_1->isVisible());
    EXPECT_FALSE(window->ole_1->isVisible());
    EXPECT_FALSE(window->cb_6->button_enabled);
    // The constructor gives this button a Chinese caption, so the English one shows that the
    // language file's text has replaced it.
    EXPECT_EQ(window->cb_4->button_text, "Start");
    for (QRadioButton* mode : {window->rb_1, window->rb_2}) // beside the caption
        EXPECT_EQ(mode->grab().toImage().pixelColor(mode->width() - 2, mode->height() / 2),
                  QColor(140, 171, 205));
    // These are the thumb colours from followread_kind, which the base has applied to the position
    // bar.
    EXPECT_EQ(window->htb_1->r_mov().linecolor, rgb_color(0, 180, 0));
    EXPECT_EQ(window->htb_1->r_mov().fillcolor, rgb_color(0, 100, 0));
}

TEST_F(FollowRead, PractisesEachSentenceWithASoundThenOffersTheReplay) {
    switch_mode(window->rb_1);
    EXPECT_FALSE(window->uo_1->isVisible());
    click(window->cb_4);
    EXPECT_TRUE(window->ole_1->isVisible());
    EXPECT_FALSE(window->cb_2->button_enabled);
    // Ends row 1's model sound, after which the window turns to recording and lets the learner
    // stop it.
    play_through();
    EXPECT_TRUE(window->cb_2->button_enabled);
    EXPECT_EQ(sounds.played().size(), 1); // the hint before the recording
    speak_and_stop();
    play_through();
    speak_and_stop(true);
    // Each event is listed after the window's reaction to it. Row 1's RecStop therefore comes
    // after StensAction('s4'), because the next sentence is started while that event is handled.
    // Rows 2 and 3 appear nowhere, having no playable sound. In each turn the reading mark is
    // reset before the recording mark is set.
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart",                        // row 1
                              "StensReset('s1');", "StensActionRec('s1');", "ReadStop", //
                              "RecStart", "StensReset('s1');",                          //
                              "StensAction('s4');", "RecStop", "ReadStart",             // row 4
                              "StensReset('s4');", "StensActionRec('s4');", "ReadStop", //
                              "RecStart", "StensReset('s4');", "RecStop"}));
    EXPECT_FALSE(window->m_isrun);
    EXPECT_FALSE(window->ole_1->isVisible());
    EXPECT_TRUE(window->cb_6->button_enabled);
    for (int row : {1, 4})
        EXPECT_TRUE(QFile::exists(recording(row))) << row;
    for (int row : {2, 3})
        EXPECT_FALSE(QFile::exists(recording(row))) << row;

    seen.clear();
    // With row 1's recording gone, the replay has to pass over rows 1 to 3 and begin at row 4.
    QFile::remove(recording(1));
    click(window->cb_6);
    EXPECT_FALSE(window->cb_4->button_enabled);
    EXPECT_TRUE(window->cb_3->button_enabled);
    play_through();
    // The first reset belongs to the end of row 4's sound and the second to the end of the run.
    // Both precede ReadStop, as they happen while it is handled.
    ASSERT_TRUE(seen_becomes(
        {"StensAction('s4');", "ReadStart", "StensReset('s4');", "StensReset('s4');", "ReadStop"}));
    EXPECT_FALSE(window->m_isplay);
    EXPECT_TRUE(window->cb_4->button_enabled);
    EXPECT_FALSE(window->cb_3->button_enabled);
    EXPECT_FALSE(window->ole_1->isVisible());
}

// A refused microphone means no RecStart and no RecStop, so no wave event can move the practice
// on. The learner's stop has to do it, which is why the stop button is enabled although nothing is
// being recorded.
TEST_F(FollowRead, GoesOnWhenNoRecordingCanStartWithoutAMicrophone) {
    microphone.refuse();
    switch_mode(window->rb_1);
    click(window->cb_4);
    play_through();
    ASSERT_TRUE(window->cb_2->button_enabled);
    click(window->cb_2);
    // The stop goes straight from row 1 to row 4, past the two rows without a playable sound.
    EXPECT_EQ(window->m_currow, 4);
    play_through();
    // Row 4 is ended by key instead of button, and as it is the last row this also ends the
    // practice.
    QTest::keyClick(window, Qt::Key_F4);
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart", "StensReset('s1');",
                              "StensActionRec('s1');", "ReadStop", "StensReset('s1');",
                              "StensAction('s4');", "ReadStart", "StensReset('s4');",
                              "StensActionRec('s4');", "ReadStop", "StensReset('s4');"}));
    EXPECT_FALSE(window->m_isrun);
    EXPECT_FALSE(QFile::exists(recording(1)));
}

TEST_F(FollowRead, StoppedInATurnThatCouldNotRecordTheSentenceLosesItsRecordingMark) {
    microphone.refuse();
    // Both ways out of a practice must clear the mark: the stop button directly, and the mode
    // change through setconstate.
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"stop", [&] { click(window->cb_5); }},
        {"single-sentence mode", [&] { switch_mode(window->rb_2); }}};
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        // Needed in each round, because the window opens in single-sentence mode.
        switch_mode(window->rb_1);
        seen.clear();
        click(window->cb_4);
        play_through();
        ASSERT_TRUE(window->cb_2->button_enabled);
        stop();
        // The closing reset has to come from the stop itself, since without a recording no RecStop
        // follows that could trigger it.
        EXPECT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart", "StensReset('s1');",
                                  "StensActionRec('s1');", "ReadStop", "StensReset('s1');"}));
        EXPECT_FALSE(window->m_isrun);
    }
}

TEST_F(FollowRead, StopsThePracticeWhilePlayingOrRecordingWithoutSaving) {
    switch_mode(window->rb_1);
    click(window->cb_4);
    // A second start during a practice is refused with 0 and adds nothing to the list checked
    // next.
    EXPECT_EQ(window->f_start(), 0);
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart"}));
    click(window->cb_5);
    // ReadStop arrives when the practice is already over, and must start neither a recording nor
    // row 4.
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart", "StensReset('s1');", "ReadStop"}));

    seen.clear();
    click(window->cb_4);
    play_through();
    // Waits until the recording is really running, so that the stop falls within it and not in the
    // hint before it.
    ASSERT_TRUE(testing_support::wait_for([&] { return seen.endsWith("RecStart"); }));
    click(window->cb_5);
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart", "StensReset('s1');",
                              "StensActionRec('s1');", "ReadStop", "RecStart", "StensReset('s1');",
                              "RecStop"}));
    // The recording did start, but a stopped practice throws it away; only one ended by the
    // learner leaves a file.
    EXPECT_FALSE(QFile::exists(recording(1)));
    EXPECT_FALSE(window->cb_6->button_enabled);
    // Calling the method passes by the disabled button. It answers 1 even though there is no
    // recording to play.
    EXPECT_EQ(window->r_replay(), 1);
}

TEST_F(FollowRead, SingleSentenceModeEndsAPracticeAndAReplay) {
    switch_mode(window->rb_1);
    click(window->cb_4);
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart"}));
    switch_mode(window->rb_2);
    // The mode change ends the practice with the same page calls and events as the stop button.
    ASSERT_TRUE(seen_becomes({"StensAction('s1');", "ReadStart", "StensReset('s1');", "ReadStop"}));
    EXPECT_FALSE(window->m_isrun);
    EXPECT_TRUE(window->uo_1->isVisible());

    // Writing a placeholder file creates the recordings folder, which the practice stopped above
    // had no recording to put into.
    folder.write("users/learner/temp/followread/.keep", "");
    // Recordings for both rows make sure the replay would have a next sentence to go on to if the
    // mode change failed to end it.
    for (int row : {1, 4})
        ASSERT_EQ(sonarik_testing::write_silence(recording(row), 10), 1);
    switch_mode(window->rb_1);
    window->cb_6->setenabled(true); // as after a completed practice
    seen.clear();
    click(window->cb_6);
    ASSERT_TRUE(testing_support::wait_for([&] { return seen.endsWith("ReadStart"); }));
    switch_mode(window->rb_2);
    // No StensAction('s4') follows, so the end of the stopped sound did not carry the replay on to
    // row 4.
    ASSERT_TRUE(seen_becomes(
        {"StensAction('s1');", "ReadStart", "StensReset('s1');", "StensReset('s1');", "ReadStop"}));
    EXPECT_FALSE(window->m_isplay);
    EXPECT_TRUE(window->cb_4->button_enabled);
}

TEST_F(FollowRead, AReplayWithNothingRecordedLeavesTheIdleLayout) {
    switch_mode(window->rb_1);
    window->cb_6->setenabled(true);
    click(window->cb_6);
    // The replay passes all four rows without finding a recording and ends at once. Its end resets
    // the row it had reached, the last one, and no sound event occurs.
    EXPECT_EQ(seen, QStringList{"StensReset('s4');"});
    EXPECT_FALSE(window->m_isplay);
    EXPECT_FALSE(window->ole_1->isVisible());
    EXPECT_TRUE(window->cb_6->button_enabled);
}

TEST_F(FollowRead, APageClickLoadsTheSentenceWhereTheSelectionStarts) {
    platform::PageClick click;
    click.selection = "None";
    click.selection_start = {"span", {{"stensid", "s1"}}};
    // The click names a valid sentence, so only the check for a loaded page keeps the panel empty.
    emit window->ole_2->clicked(click); // before the page is there: nothing
    EXPECT_EQ(window->uo_1->curtxt, "");
    ASSERT_TRUE(page_loads(*window));
    // The lesson has rows 1 to 4, so s0 and s5 fall just outside and load nothing, as does a
    // missing id. "x4" loads row 4: the number decides, not the letter before it.
    const std::pair<const char*, QString> clicks[] = {
        {"s0", ""}, {"s5", ""}, {"", ""}, {"x4", "不客气啊"}, {"s1", "你好"}};
    for (const auto& [id, text] : clicks) {
        SCOPED_TRACE(id);
        // Empties the panel first, so that an empty text afterwards means this click loaded
        // nothing and is no remainder of the round before.
        window->uo_1->setinfo(QString(), QString());
        click.selection_start = {"span", {{"stensid", id}}};
        emit window->ole_2->clicked(click);
        EXPECT_EQ(window->uo_1->curtxt, text);
    }
    // The last click of the table was on s1, so the panel now holds that row's sound.
    EXPECT_EQ(window->uo_1->ole_1->GetTimeCount(), 10.0); // S1.wav as s1.wav
    EXPECT_EQ(study.back(), "selected ");

    // Only the element the selection starts in counts (a picture's for
    // "Control"), not the one under the pointer nor its ancestors.
    const struct {
        const char* selection;
        platform::PageElement start;
        platform::PageElement common;
        QString text;
    } selections[] = {
        {"Text", {"span", {{"stensid", "s4"}}}, {"main", {}}, "不客气啊"},
        {"Text", {"b", {}}, {"span", {{"stensid", "s4"}}}, ""},
        {"Control", {"main", {}}, {"img", {{"stensid", "s4"}}}, "不客气啊"},
    };
    // The pointer stays over sentence 3 in all the cases below; if it counted, the panel would
    // show that row's text.
    click.pointer = {{"span", {{"stensid", "s3"}}}, {"div", {{"stensid", "s3"}}}};
    click.text = "你";
    for (const auto& c : selections) {
        SCOPED_TRACE(c.selection);
        window->uo_1->setinfo(QString(), QString());
        click.selection = c.selection;
        click.selection_start = c.start;
        click.common_parent = c.common;
        emit window->ole_2->clicked(click);
        EXPECT_EQ(window->uo_1->curtxt, c.text);
    }
    // A "Text" selection hands on its text even when, as in the second case, it loads no sentence.
    EXPECT_EQ(study.mid(study.size() - 2), (QStringList{"selected 你", "selected 你"}));
}

TEST_F(FollowRead, ADragFromOneSentenceIntoTheNextLoadsTheFirst) {
    // The points are measured on the rendered lines, so all four must be in the page before any is
    // asked for.
    ASSERT_TRUE(testing_support::wait_for(
        [&] {
            return testing_support::query_page(*window->ole_2,
                                               "document.querySelectorAll('.line').length")
                       .value == 4;
        },
        testing_support::page_wait_ms));
    // From the second character of sentence 2 to the middle of sentence 3.
    const QPoint from = chinese_point(2, 0.75);
    // In a text of two characters 0.75 falls within the second one, and 0.5 on the border between
    // the two.
    const QPoint to = chinese_point(3, 0.5);
    QWidget* input = testing_support::page_input(*window->ole_2->view());
    QTest::mousePress(input, Qt::LeftButton, {}, from);
    // A stop halfway makes the press and release a drag across the text instead of a jump.
    QTest::mouseMove(input, (from + to) / 2);
    QTest::mouseMove(input, to);
    QTest::mouseRelease(input, Qt::LeftButton, {}, to);
    // The page reports the selection some time after the release, so the test waits for the entry
    // instead of reading it at once.
    ASSERT_TRUE(
        testing_support::wait_for([&] { return study.size() > 2; }, testing_support::page_wait_ms));
    EXPECT_TRUE(study.back().startsWith("selected 见")) << study.back().toStdString();
    // The whole of sentence 2 is loaded although the selection begins at its second character and
    // ends in sentence 3.
    EXPECT_EQ(window->uo_1->curtxt, "再见");
}

} // namespace
