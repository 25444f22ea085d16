/*
 * Drives the lesson exercise with clicks on the side page and checks after each step that the side
 * page, the tools bar and the exercise's web page agree. The web page is read by running short
 * scripts in it, and since it changes some time after a click, those checks wait.
 */
#include "client/exercise_page/testing/exercise_pages_test_support.h"
#include "client/page_exercises/wf_exercise.h"
#include "client/sidepanel/control_studytree.h"
#include "client/sidepanel/control_studytree_client.h"
#include "client/sidepanel/control_studytree_exercise.h"
#include "client/study/w_study.h"
#include "client/study/wsdy_clients.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/static_text.h"

#include <gtest/gtest.h>

namespace {

// The lesson exercise opened from the study window of the sample lesson and
// driven by its side page, as the learner does.
class StudyExercise : public ExercisePagesTest {
  protected:
    // Runs even when an ASSERT has left the test early, so no study window is carried into the
    // next test.
    ~StudyExercise() override {
        if (w_study* study = global_window<w_study>())
            study->close();
        EXPECT_TRUE(testing_support::wait_for([] { return !global_window<w_study>(); }));
    }

    // The clock moves by tick() and not by passing time, so the readings are exact however long
    // the page takes. As a member it outlives the destructor body, which closes the window.
    testing_support::HandTimings hand_timings;
};

// The exercise takes the tools bar's room while it is open and gives the bar
// back as it was; confirm scores the page and stops the clock, restart
// starts both over, and back closes the exercise.
TEST_F(StudyExercise, TheSidePageDrivesTheExerciseAndBackGivesTheToolsBarBack) {
    w_study* study = window_open<w_study>();
    ASSERT_EQ(study->setcurrentlesson("100101", "Lesson"), 1);
    wsdy_clients* clients = global_window<wsdy_clients>();
    control_studytree_exercise* side = study->uo_left->uo_exercise;
    const QString questions = "String(document.querySelectorAll('.question').length)";
    // A hidden score reads as the empty text, so empty means not scored.
    const QString score = "document.getElementById('score').hidden ? '' :"
                          "document.getElementById('score').textContent";
    // The second pass starts with the bar hidden: back must restore the earlier state, not simply
    // show the bar.
    for (const bool bar_shown : {true, false}) {
        SCOPED_TRACE(bar_shown);
        clients->uo_1->setVisible(bar_shown);
        ASSERT_EQ(study->action_functions("exercise"), 1);
        wf_exercise* exercise = global_window<wf_exercise>();
        ASSERT_NE(exercise, nullptr);
        // isVisibleTo() leaves aside whether the parent itself is on the screen.
        EXPECT_FALSE(clients->uo_1->isVisibleTo(clients));
        EXPECT_TRUE(side->isVisibleTo(study));
        EXPECT_FALSE(study->uo_left->uo_study->isVisibleTo(study));
        EXPECT_EQ(side->st_1->text(), "00:00:00");
        ASSERT_TRUE(testing_support::wait_for(
            [&] {
                return exercise->m_isdocreadfinished &&
                       page_text(*exercise->ole_2, questions) == "5";
            },
            testing_support::page_wait_ms));

        // Three ticks make the 00:00:03 expected below, after confirm has stopped the clock.
        for (int i = 0; i < 3; ++i)
            side->timing_1->tick();
        QTest::mouseClick(side->uo_1, Qt::LeftButton);
        EXPECT_TRUE(testing_support::wait_for(
            [&] { return !page_text(*exercise->ole_2, score).isEmpty(); }));
        EXPECT_FALSE(side->timing_1->running());
        EXPECT_EQ(side->st_1->text(), "00:00:03");

        QTest::mouseClick(side->uo_2, Qt::LeftButton);
        EXPECT_TRUE(side->timing_1->running());
        EXPECT_EQ(side->st_1->text(), "00:00:00");
        // Five questions were there before the restart too; the empty score is what shows that the
        // page began afresh.
        EXPECT_TRUE(testing_support::wait_for([&] {
            return page_text(*exercise->ole_2, questions) == "5" &&
                   page_text(*exercise->ole_2, score).isEmpty();
        }));

        QTest::mouseClick(side->p_1, Qt::LeftButton, {}, side->p_1->rect().center());
        ASSERT_TRUE(testing_support::wait_for([] { return !global_window<wf_exercise>(); }));
        EXPECT_EQ(clients->uo_1->isVisibleTo(clients), bar_shown);
        EXPECT_FALSE(side->isVisibleTo(study));
        EXPECT_TRUE(study->uo_left->uo_study->isVisibleTo(study));
        // Back must stop the clock that restart set going, and the next pass expects 00:00:00
        // again.
        EXPECT_FALSE(side->timing_1->running());
    }
}

} // namespace
