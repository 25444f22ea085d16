/*
 * Plays one pick in the game's own window instead of on a bare board. The window is opened in a
 * host widget, a sample lesson is loaded, and the right word is clicked and carried to its
 * judgement by ticking the timers by hand. The fixture supplies the language file for the texts.
 * At the end the window is closed and its disappearance awaited.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/wordgame/wf_nwgame.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GameWindow : public AppFolderTest {
  protected:
    GameWindow() {
        g_curlanguageinifille = "en.ini";
        folder.write("language/.keep", "");
        QFile::copy(MORIVANTA_APP_DIR "/language/en.ini", folder.path() + "language/en.ini");
        host.resize(800, 600);
        host.show();
    }
    // Closes a game left open by a failed assertion while the host and the hand-driven timers
    // still exist, since members are destroyed after this body.
    ~GameWindow() override {
        if (wf_nwgame* game = global_window<wf_nwgame>())
            game->close();
    }

    testing_support::HandTimings hand_timings;
    testing_support::RecordingSounds sounds;
    QWidget host;
};

TEST_F(GameWindow, PlaysAPickOnASampleLessonToItsJudgement) {
    wf_nwgame* game = window_open<wf_nwgame>(&host);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->parentWidget(), &host);
    uo_game* board = game->uo_1;
    // Seeded before initialize, which already draws the first round.
    board->set_random_seed(3);
    board->initialize(MORIVANTA_APP_DIR "/users/demo/100101/");
    set_unit_geometry(*game, {0, 0, 3122, 2336});
    game->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(board->unit_geometry(), (UnitRect{37, 28, 3048, 2280}));
    EXPECT_EQ(game->uo_2->unit_geometry(), (UnitRect{0, 0, 3122, 2336}));
    EXPECT_EQ(board->st_btm1->text(), "Question 1");
    // One question for each of the lesson's eight new words.
    EXPECT_EQ(board->st_top->text(), "8 questions. Click the right answer.");

    // A click on the prompt does nothing; one on the right word sends the hand.
    QTest::mouseClick(board->dw_1, Qt::LeftButton, {}, board->dw_1->m_tu->geometry().center());
    EXPECT_FALSE(board->timing_1->running());
    grid_text* right = nullptr;
    for (grid_text* c : board->dw_1->candidates)
        if (c->objectName() == board->dw_1->row().m_zqda)
            right = c;
    ASSERT_TRUE(right);
    QTest::mouseClick(board->dw_1, Qt::LeftButton, {}, right->geometry().center());
    ASSERT_TRUE(board->timing_1->running());
    while (board->timing_1->running())
        board->timing_1->tick();
    while (board->timing_2->running())
        board->timing_2->tick();
    // No wrong pick came before, so the full 5 points are counted.
    EXPECT_EQ(board->m_jifencount, game_points::whole(5));
    EXPECT_TRUE(board->timing_3->running());

    game->close();
    // The window may outlive close() for a while, so its end is waited for.
    EXPECT_TRUE(testing_support::wait_for([] { return global_window<wf_nwgame>() == nullptr; }));
}

} // namespace
