/*
 * Drives the exercise window with its real page. Each test opens the window on a lesson folder,
 * waits for m_isdocreadfinished where a page is expected, and then reads or changes the page by
 * running script in it through page_text(). Loading and scoring do not finish within the call that
 * starts them, so their results are awaited, not read at once.
 */
#include "client/controls/control_interface.h"
#include "client/exercise_page/testing/exercise_pages_test_support.h"
#include "client/page_exercises/wf_exercise.h"
#include "platform/testing/event_wait.h"

#include <gtest/gtest.h>

namespace {

class ExerciseWindow : public ExercisePagesTest {
  protected:
    // Closing may finish later through the event loop, so the destructor waits until the window is
    // gone. The base fixture, which is torn down after this, must not lose what the window still
    // uses.
    ~ExerciseWindow() override {
        if (wf_exercise* exercise = global_window<wf_exercise>())
            exercise->close();
        EXPECT_TRUE(testing_support::wait_for([] { return !global_window<wf_exercise>(); }));
    }

    wf_exercise* open_exercise(const QString& lessondir) {
        wf_exercise* exercise = window_open<wf_exercise>(&host);
        exercise->setlessondir(lessondir);
        // Gives a window of 1000 by 700 pixels: 32 units make 7 pixels across, and 4 units make
        // one pixel down.
        set_unit_geometry(*exercise, {0, 0, 1000 * 32 / 7, 700 * 4});
        exercise->show();
        return exercise;
    }
};

// The page finds its lesson whatever the application and lesson folders
// are named.
TEST_F(ExerciseWindow, AwkwardFolderNamesReachThePageIntact) {
    wf_exercise* exercise =
        open_exercise(lesson_in_folders_named(testing_support::awkward_folder_name));
    ASSERT_TRUE(testing_support::wait_for([&] { return exercise->m_isdocreadfinished; }, 30000));
    EXPECT_EQ(page_text(*exercise->ole_2, "String(document.querySelectorAll('.question').length)"),
              "5");
}

// The sample lesson's five questions are answered two right, and the page
// scores them when the learner confirms; a restart starts over.
TEST_F(ExerciseWindow, TheSampleLessonIsAnsweredScoredAndStartedOver) {
    wf_exercise* exercise = open_exercise(lesson());
    EXPECT_EQ(exercise->of_donewith(), 1); // not loaded yet: nothing reaches the page
    ASSERT_TRUE(testing_support::wait_for([&] { return exercise->m_isdocreadfinished; },
                                          testing_support::page_wait_ms));
    const QString count = "String(document.querySelectorAll('.question').length)";
    ASSERT_TRUE(
        testing_support::wait_for([&] { return page_text(*exercise->ole_2, count) == "5"; }));
    EXPECT_TRUE(testing_support::shows_page(*exercise->ole_2,
                                            {folder.file("Resource/xmlparse/exercise/index.html"),
                                             {lesson() + "exercise.xml", lesson(), "0"}}))
        << exercise->ole_2->address().toStdString();

    // The right option of the first question, the fill-in of the third.
    page_text(*exercise->ole_2, "var q = document.querySelectorAll('.question');"
                                "Array.prototype.forEach.call(q[0].querySelectorAll('label'),"
                                "  function (l) { if (l.textContent.trim() === 'goodbye')"
                                "    l.querySelector('input').checked = true; });"
                                "q[2].querySelector('input').value = ' 叫 '; ''");
    exercise->of_donewith();
    // A hidden score reads as an empty text, so the same expression shows both that the score has
    // appeared and, after the restart, that it has gone.
    const QString score = "document.getElementById('score').hidden ? '' :"
                          "document.getElementById('score').textContent";
    ASSERT_TRUE(
        testing_support::wait_for([&] { return !page_text(*exercise->ole_2, score).isEmpty(); }));
    // Two right answers of five give 100 * 2 / 5 = 40. The fill-in was typed with spaces around it
    // and still counts as right.
    EXPECT_TRUE(page_text(*exercise->ole_2, score).startsWith("得分 Score: 40 / 100"));
    // The first and third questions were answered; those left blank are marked wrong.
    EXPECT_EQ(page_text(*exercise->ole_2, "Array.prototype.map.call("
                                          "document.querySelectorAll('.question'),"
                                          "function (q) { return q.className; }).join()"),
              "question right,question wrong,question right,question wrong,question wrong");

    exercise->of_restart();
    // The flag is true straight after the restart, so it gives nothing to wait for; the vanished
    // score does.
    EXPECT_TRUE(exercise->m_isdocreadfinished);
    EXPECT_TRUE(
        testing_support::wait_for([&] { return page_text(*exercise->ole_2, score).isEmpty(); }));
}

TEST_F(ExerciseWindow, ALessonWithoutExercisesLoadsNothingAndTheFrameKeepsItsMargins) {
    // Without its data file the lesson folder is still remembered, but no page is loaded.
    QFile::remove(lesson() + "exercise.xml");
    wf_exercise* exercise = open_exercise(lesson());
    EXPECT_EQ(exercise->m_curlessondir, lesson());
    EXPECT_TRUE(exercise->ole_2->address().isEmpty() ||
                exercise->ole_2->address() == "about:blank");
    // 1120 x 800 units are whole pixels.
    set_unit_geometry(*exercise, {0, 0, 1120, 800});
    // The page keeps a margin of 37 units at each side and 28 above and below: 1120 - 2 * 37 =
    // 1046 and 800 - 2 * 28 = 744. uo_2 fills the whole window.
    exercise->of_resize();
    EXPECT_EQ(exercise->ole_2->unit_geometry(), (UnitRect{37, 28, 1046, 744}));
    EXPECT_EQ(exercise->uo_2->unit_geometry(), (UnitRect{0, 0, 1120, 800}));
}

} // namespace
