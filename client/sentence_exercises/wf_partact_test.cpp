/*
 * Tests role play and its chooser on a small lesson written to a temporary folder. The fixture
 * opens the window and run_through() takes a practice run to its end; the tests then compare the
 * page calls and wave events in `seen`, the recordings on disk and the states of the buttons. The
 * order within `seen` matters: what the window does on an event comes before that event, so the
 * next line's StensAction stands ahead of the ReadStop or RecStop that led to it.
 */
#include "client/exercise_mode/exercise_mode.h"
#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/sentence_exercises/wf_partact_select.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/widgets/runtime_color.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The role-play window over a dialogue of four lines, B A B A, where the
// third line's sound is missing; the roles are A (the first, with a
// picture), B (whose picture is missing) and C, who has no name and no
// line. The wave control plays into a fake speaker and records from a fake
// microphone; the page calls and the wave control's events are written down
// in one sequence, each event after what the window did on it.
class RolePlay : public RecordingWindowTest<wf_partact> {
  protected:
    RolePlay() : RecordingWindowTest("partact", &wf_partact::uo_7, Qt::Key_Return) {
        // The tabs separate text, sound, speaker's id, pinyin and translation; the last two lines
        // leave out the final two columns. The list after the lines names the sounds that exist,
        // and s3.wav is not in it.
        write_lesson("你好\tjresourcefile/s1.wav\tB\tni3 hao3\tHello\n"
                     "你好吗\tjresourcefile/s2.wav\tA\tni3 hao3 ma\tHow are you?\n"
                     "我很好\tjresourcefile/s3.wav\tB\n"
                     "谢谢\tjresourcefile/s4.wav\tA\n",
                     {"jresourcefile/s1.wav", "jresourcefile/s2.wav", "jresourcefile/s4.wav"},
                     "A\tMing\tjresourcefile/a.png\n"
                     "B\tTeacher\tjresourcefile/b.png\n"
                     "C\n");
        // Just a.png is made. The role file also names b.png, which stays missing, so B is a role
        // with a picture path but no picture.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        picture.save(folder.file("l1/jresourcefile/a.png"));
        open_window({0, 0, 3374, 2200});
    }
    // The chooser is a window of its own and outlives the role-play window. Left open, it would
    // still be found by global_window() in the next test.
    ~RolePlay() override {
        if (wf_partact_select* chooser = global_window<wf_partact_select>())
            chooser->close();
    }

    // Starts a practice run and goes through it to its end.
    void run_through(bool enter = false) {
        click(window->uo_2);
        // The enabled stop-recording button tells that the current line is the learner's. Four
        // lines need at most four turns, so the limit of 8 leaves room and still ends the loop
        // when a run hangs.
        for (int turns = 0; window->m_isrun && turns < 8; ++turns) {
            if (window->uo_7->button_enabled)
                speak_and_stop(enter);
            else
                play_through();
        }
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(window->m_isrun);
    }
    // Enabled states of start, stop, replay, stop replay, role and stop
    // recording, and whether stop recording shows.
    QString buttons() const {
        // For example \"110011 hidden\": start and stop enabled, replay and stop replay not, role
        // and stop recording enabled, the latter not showing.
        QString states;
        for (const control_button* button :
             {window->uo_2, window->uo_1, window->uo_3, window->uo_4, window->uo_5, window->uo_7})
            states += button->button_enabled ? u'1' : u'0';
        return states + (window->uo_7->isVisible() ? " shown" : " hidden");
    }
};

TEST_F(RolePlay, OpensWithTheFirstRoleTheLearners) {
    EXPECT_EQ(window->m_actpartid, "A");
    EXPECT_EQ(window->st_name->text(), "Ming");
    EXPECT_TRUE(window->p_2->isVisible());
    // The constructor gives this button a Chinese caption, so the English one shows that the
    // language texts were applied.
    EXPECT_EQ(window->uo_2->button_text, "Start");
}

TEST_F(RolePlay, RecordsTheLearnersLinesAndPlaysTheOthers) {
    struct scenario {
        const char* name;
        const char* role;
        bool enter;          // recordings stopped with Enter
        int unsaveable;      // a recording that cannot be saved, or 0
        QStringList seen;    // page calls and wave events
        QList<int> recorded; // rows with a recording afterwards
    };
    const scenario scenarios[] = {
        {"first role, whose third line's partner is silent",
         "A",
         false,
         0,
         {"StensAction('s1');", "ReadStart", "StensReset('s1');", "StensActionRec('s2');",
          "ReadStop", "RecStart", "StensReset('s2');", "StensActionRec('s4');", "RecStop",
          "RecStart", "StensReset('s4');", "RecStop"},
         {2, 4}},
        {"second role, stopped with Enter",
         "B",
         true,
         0,
         {"StensActionRec('s1');", "RecStart", "StensReset('s1');", "StensAction('s2');", "RecStop",
          "ReadStart", "StensReset('s2');", "StensActionRec('s3');", "ReadStop", "RecStart",
          "StensReset('s3');", "StensAction('s4');", "RecStop", "ReadStart", "StensReset('s4');",
          "ReadStop"},
         {1, 3}},
        {"a role without lines",
         "C",
         false,
         0,
         {"StensAction('s1');", "ReadStart", "StensReset('s1');", "StensAction('s2');", "ReadStop",
          "ReadStart", "StensReset('s2');", "StensAction('s4');", "ReadStop", "ReadStart",
          "StensReset('s4');", "ReadStop"},
         {}},
        {"a recording that cannot be saved",
         "A",
         false,
         2,
         {"StensAction('s1');", "ReadStart", "StensReset('s1');", "StensActionRec('s2');",
          "ReadStop", "RecStart", "StensReset('s2');", "StensActionRec('s4');", "RecStop",
          "RecStart", "StensReset('s4');", "RecStop"},
         {4}},
    };
    for (const scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The scenarios share one window and one folder. Recordings left by the one before would
        // otherwise count for this one.
        QDir(folder.file("users/learner/temp/partact")).removeRecursively();
        if (s.unsaveable)
            QDir().mkpath(recording(s.unsaveable)); // a folder where the file should go
        // The role is chosen before `seen` is cleared, so the sequence holds just what the run
        // itself does.
        window->selectpartid(s.role);
        seen.clear();
        run_through(s.enter);
        EXPECT_TRUE(seen_becomes(s.seen));
        // isFile() is false for a folder, so the row whose recording could not be saved counts as
        // having none.
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(QFileInfo(recording(row)).isFile(), s.recorded.contains(row)) << row;
        // The replay is offered after a whole run even when a recording failed or the role had no
        // line to record.
        EXPECT_TRUE(window->uo_3->button_enabled);
        EXPECT_FALSE(window->ole_1->isVisible());
    }
}

TEST_F(RolePlay, ReplaysTheDialogueWithTheLearnersRecordingsInOrder) {
    QStringList played;
    QObject::connect(window->ole_1, &Sonarik::ReadStart, [&] {
        // The two kinds of sound are told apart by length: a time count below 5 is taken for a
        // recording, a longer one for the lesson's sound.
        played << window->st_1->text() +
                      (window->ole_1->GetTimeCount() < 5 ? " recording" : " lesson");
    });
    run_through();
    // The practice run plays the other role's lines too and has already added entries.
    played.clear();
    const auto replay = [&] {
        click(window->uo_3);
        for (int turns = 0; window->m_isplay && turns < 8; ++turns)
            play_through();
        ASSERT_FALSE(window->m_isplay);
    };
    replay();
    EXPECT_EQ(played, (QStringList{"Teacher lesson", "Ming recording", "Ming recording"}));
    played.clear();
    QFile::remove(recording(2));
    replay();
    EXPECT_EQ(played, (QStringList{"Teacher lesson", "Ming recording"}));
    EXPECT_FALSE(window->ole_1->isVisible());
}

// B has the first line, so the run begins with a recording and can be stopped in the middle of it.
TEST_F(RolePlay, StopEndsTheRunWithoutSavingOrOfferingTheReplay) {
    window->selectpartid("B");
    click(window->uo_2);
    ASSERT_TRUE(testing_support::wait_for([&] { return seen.endsWith("RecStart"); }));
    // A second start during a run is turned down with 0.
    EXPECT_EQ(window->f_start(), 0);
    click(window->uo_1);
    ASSERT_TRUE(
        seen_becomes({"StensActionRec('s1');", "RecStart", "StensReset('s1');", "RecStop"}));
    EXPECT_FALSE(window->m_isrun);
    EXPECT_FALSE(QFile::exists(recording(1)));
    EXPECT_FALSE(window->uo_3->button_enabled);
}

TEST_F(RolePlay, StoppedInALineThatCouldNotBeRecordedItLosesItsRecordingMark) {
    // With the microphone refusing, no RecStart or RecStop comes. The line is still the learner's,
    // so the stop-recording button is enabled and the page has marked the line; Stop has to take
    // that mark off without help from a wave event.
    microphone.refuse();
    window->selectpartid("B");
    click(window->uo_2);
    ASSERT_TRUE(window->uo_7->button_enabled);
    click(window->uo_1);
    EXPECT_TRUE(seen_becomes({"StensActionRec('s1');", "StensReset('s1');"}));
    EXPECT_FALSE(window->m_isrun);
}

TEST_F(RolePlay, EnterStopsARecordingWhereverTheKeyboardIsInTheStudyWindow) {
    // A child of the same top-level window but outside the role-play window. The Enter shortcut
    // covers the whole active window, so it has to work from here.
    QWidget elsewhere(&host); // the side panel, say
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    host.activateWindow();
    // Shortcuts and keyboard focus need an active window, and activation does not take effect at
    // once.
    ASSERT_TRUE(testing_support::wait_for([&] { return host.isActiveWindow(); }));
    window->selectpartid("B");
    click(window->uo_2);
    ASSERT_TRUE(testing_support::wait_for([&] { return seen.endsWith("RecStart"); }));
    elsewhere.setFocus();
    ASSERT_TRUE(testing_support::wait_for([&] { return elsewhere.hasFocus(); }));
    QTest::keyClick(&elsewhere, Qt::Key_Return);
    EXPECT_TRUE(testing_support::wait_for([&] { return seen.endsWith("RecStop"); }));
}

TEST_F(RolePlay, APointerLeavingAButtonForTheWindowTakesItsHoverFaceOff) {
    QTest::mouseMove(window->uo_2, window->uo_2->rect().center());
    // The hover must be in place first, or the check at the end would pass without the pointer
    // having changed anything.
    ASSERT_TRUE(testing_support::wait_for([&] { return mg_conbut_focusmove == window->uo_2; }));
    // The window's own surface left of the wave control.
    const UnitRect wave = unit_geometry(*window->ole_1);
    // The point lies 40 units left of the wave control and 20 below its top. Widths and heights
    // are turned into pixels by different factors.
    QTest::mouseMove(window, QPoint(units_to_pixels(wave.x - 40, horizontal_units_to_pixels),
                                    units_to_pixels(wave.y + 20, vertical_units_to_pixels)));
    EXPECT_TRUE(testing_support::wait_for([] { return mg_conbut_focusmove.isNull(); }));
}

// The colours come from partact_kind: thumb_fill reaches the line of ln_1 and the inside of r_mov,
// thumb_line the outline of r_mov.
TEST_F(RolePlay, TheSliderThumbIsLightGreenInsideADarkGreenOutline) {
    EXPECT_EQ(window->htb_1->ln_1().linecolor, rgb_color(0, 180, 0));
    EXPECT_EQ(window->htb_1->r_mov().linecolor, rgb_color(0, 100, 0));
    EXPECT_EQ(window->htb_1->r_mov().fillcolor, rgb_color(0, 180, 0));
}

TEST_F(RolePlay, TheButtonsFollowTheRunAndTheReplay) {
    // The steps build on one another: each starts from the state the one before left, so their
    // order cannot be changed without new expected values.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"opened", [] {}},
        {"recording",
         [&] {
             click(window->uo_2);
             play_through();
         }},
        {"stopped", [&] { click(window->uo_1); }},
        {"run through", [&] { run_through(); }},
        {"replaying", [&] { click(window->uo_3); }},
        {"replay stopped", [&] { click(window->uo_4); }},
        {"role chosen", [&] { window->selectpartid("A"); }},
    };
    // The stop-recording button is enabled until a line of another role.
    const char* const expected[] = {"110011 hidden", "110001 shown", "110011 hidden",
                                    "111011 hidden", "000100 shown", "111010 hidden",
                                    "110010 hidden"};
    // Steps and expected states are paired by index, so a new step needs an entry at the same
    // place in both.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].first);
        steps[i].second();
        EXPECT_EQ(buttons(), QString::fromLatin1(expected[i]));
    }
}

TEST_F(RolePlay, ARoleIsChosenOnlyByAnIdOfExactlyOneRole) {
    // A second lesson in which two roles share the id D and the picture of A is missing.
    folder.write("l2/jresourcefile/sentsfile.txt", "你好\ts.wav\tA\n");
    folder.write("l2/jresourcefile/rolefile.txt", "A\tMing\tmissing.png\nD\tOne\nD\tTwo\n");
    window->m_curlessondir.clear();
    ASSERT_EQ(window->setlessondir(folder.file("l2/")), 1);
    // The id asked for, then the id and the name expected afterwards. D fits two roles and Z none;
    // \"a\" shows that upper and lower case differ.
    const std::tuple<const char*, const char*, const char*> choices[] = {
        {"A", "A", "Ming"}, {"D", "", ""}, {"Z", "", ""}, {"a", "", ""}};
    for (const auto& [id, chosen, name] : choices) {
        SCOPED_TRACE(id);
        // Enabled by hand each time round, so that the check below shows selectpartid() locking
        // it.
        window->uo_3->setenabled(true);
        EXPECT_EQ(window->selectpartid(id), 1);
        EXPECT_EQ(window->m_actpartid, chosen);
        EXPECT_EQ(window->st_name->text(), name);
        EXPECT_FALSE(window->p_2->isVisible());
        EXPECT_FALSE(window->uo_3->button_enabled);
    }
    // The last choice, \"a\", left no role chosen, so a run does not start.
    EXPECT_EQ(window->f_start(), 0);
}

// Takes the chooser through its cases in turn: a selected role, no selection, a selection during a
// run, and a selection after the role-play window has closed.
TEST_F(RolePlay, TheChooserListsTheRolesAndHandsTheSelectedOneToTheWindow) {
    click(window->uo_5);
    wf_partact_select* chooser = global_window<wf_partact_select>();
    ASSERT_TRUE(chooser);
    ASSERT_EQ(chooser->lb_1->count(), 3);
    EXPECT_EQ(chooser->lb_1->item(2)->text(), "C"); // no name: its id
    chooser->lb_1->setCurrentRow(0);
    EXPECT_TRUE(chooser->p_1->isVisible());
    chooser->lb_1->setCurrentRow(1);
    EXPECT_FALSE(chooser->p_1->isVisible()); // its picture is missing
    click(chooser->cb_1);
    EXPECT_EQ(window->m_actpartid, "B");
    EXPECT_EQ(window->st_name->text(), "Teacher");
    EXPECT_TRUE(
        testing_support::wait_for([] { return global_window<wf_partact_select>() == nullptr; }));

    // Nothing selected: it stays; during a run Select takes effect, the run
    // speaking the new role from its next line.
    click(window->uo_5);
    // The first chooser is gone by now, so the pointer has to be fetched again.
    chooser = global_window<wf_partact_select>();
    click(chooser->cb_1);
    EXPECT_EQ(global_window<wf_partact_select>(), chooser);
    click(window->uo_2);
    ASSERT_TRUE(window->m_isrun);
    // The chooser was opened before the run began. The role button is locked during a run, but an
    // open chooser still works.
    chooser->lb_1->setCurrentRow(0);
    click(chooser->cb_1);
    EXPECT_EQ(window->m_actpartid, "A");
    EXPECT_EQ(window->st_name->text(), "Ming");
    EXPECT_TRUE(
        testing_support::wait_for([] { return global_window<wf_partact_select>() == nullptr; }));
    click(window->uo_1);

    // It lives apart from the window: it stays when that closes, and Select
    // then only closes it.
    click(window->uo_5);
    chooser = global_window<wf_partact_select>();
    window->close();
    // The window disappears some time after close(), so the test waits before it relies on Select
    // finding no role-play window.
    ASSERT_TRUE(testing_support::wait_for([] { return global_window<wf_partact>() == nullptr; }));
    ASSERT_EQ(global_window<wf_partact_select>(), chooser);
    EXPECT_TRUE(chooser->isVisible());
    chooser->lb_1->setCurrentRow(1);
    click(chooser->cb_1);
    EXPECT_TRUE(
        testing_support::wait_for([] { return global_window<wf_partact_select>() == nullptr; }));
}

} // namespace
