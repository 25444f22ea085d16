/*
 * Drives the word game's side page with mouse clicks and emitted list signals, and checks both the
 * page's own state and what arrives in an open game. The fixture writes a small English language
 * file, shows the page in a host window and closes a game left open; tests that need a game call
 * open_game first. A second, parameterised suite checks that captions fit in the delivered
 * languages.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/app/testing/language_test_fixture.h"
#include "client/sidepanel/control_studytree_nwgame.h"
#include "client/wordgame/wf_nwgame.h"
#include "platform/testing/event_wait.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class GameSidePage : public AppFolderTest {
  protected:
    // The language file must be written before languagechanged reads it, and the host must be
    // exposed before the tests click, so that the controls are on screen.
    GameSidePage() {
        g_curlanguageinifille = "en.ini";
        folder.write("language/en.ini", "[w_game]\nst_difficulty=Difficulty:\ncb_Confirm=Start\n"
                                        "sl_PYitem=Pinyin\nsl_YWitem=Translation\nsl_HHitem=Mixed\n"
                                        "cbx_PinyinHint=Hint\ncbx_GameSound=Sounds\n");
        host.resize(400, 600);
        page = new control_studytree_nwgame(&host);
        page->languagechanged();
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // Runs before the members are destroyed, so a game still open is closed while its host and the
    // recorded sounds exist.
    ~GameSidePage() override {
        if (wf_nwgame* game = global_window<wf_nwgame>())
            game->close();
    }

    // The word file has to be in place before initialize is given the lesson folder. Its six words
    // exceed the highest difficulty, 5.
    uo_game* open_game() {
        folder.write("lesson/jresourcefile/newwordfile.txt",
                     "你好\tnǐ hǎo\t\thello\n叫\tjiào\t\tto be called\n什么\tshénme\t\twhat\n"
                     "名字\tmíngzi\t\tname\n是\tshì\t\tto be\n再见\tzàijiàn\t\tgoodbye\n");
        wf_nwgame* game = window_open<wf_nwgame>(&host);
        game->uo_1->initialize(folder.path() + "lesson/");
        return game->uo_1;
    }

    // A null point means the centre, and QPoint(0, 0) counts as null too, so the clicks on the
    // slider's left end pass an x of 1.
    static void click(QWidget* control, QPoint at = {}) {
        QTest::mouseClick(control, Qt::LeftButton, {}, at.isNull() ? control->rect().center() : at);
    }

    QStringList entries() const {
        QStringList texts;
        for (int i = 0; i < page->ddplb_1->count(); ++i)
            texts << page->ddplb_1->itemText(i);
        return texts;
    }

    testing_support::HandTimings hand_timings;
    testing_support::RecordingSounds sounds;
    QWidget host;
    control_studytree_nwgame* page = nullptr;
};

TEST_F(GameSidePage, AResetPutsThePageBackToItsStart) {
    click(page->uo_2);
    click(page->uo_3);
    // Emitted by hand in place of a user's choice; index 0 sets m_tutype to 1, which the reset
    // must turn back to 3.
    emit page->ddplb_1->activated(0);
    click(page->htb_1, {1, page->htb_1->height() / 2});
    page->of_reset();
    EXPECT_EQ(page->htb_1->getposition(), 5);
    EXPECT_EQ(page->st_1->text(), "5");
    EXPECT_EQ(page->m_tutype, 3);
    EXPECT_EQ(page->ddplb_1->currentIndex(), 2);
    EXPECT_FALSE(page->uo_2->m_checked);
    EXPECT_TRUE(page->uo_3->m_checked);
}

TEST_F(GameSidePage, SwitchesReachTheOpenGameAtOnceAndTheChoicesWithTheNextRound) {
    uo_game* board = open_game();
    // The sounds start switched on, so the first click turns them off and the second on again.
    click(page->uo_3);
    EXPECT_FALSE(page->uo_3->m_checked);
    EXPECT_FALSE(board->m_issound);
    click(page->uo_3);
    EXPECT_TRUE(board->m_issound);
    click(page->uo_2);
    EXPECT_TRUE(board->m_ispinyinhint);

    click(page->htb_1, {1, page->htb_1->height() / 2});
    EXPECT_EQ(page->st_1->text(), "1");
    emit page->ddplb_1->activated(1);
    // The board still has the 5 and 3 it began with, although the page already stands at 1 and 2.
    EXPECT_EQ(board->m_daannum, 5);
    EXPECT_EQ(board->m_testtype, 3);
    click(page->uo_1);
    EXPECT_EQ(board->m_daannum, 1);
    EXPECT_EQ(board->m_testtype, 2);
    // With one candidate a question, the second place, index 1, stays empty.
    EXPECT_TRUE(board->dw_1->candidates[1]->text().isEmpty());
}

// Without a game, no control opens one or reaches anything but itself.
TEST_F(GameSidePage, WithoutTheGameTheControlsChangeOnlyThemselves) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    click(page->uo_2);
    click(page->uo_3);
    click(page->htb_1, {1, page->htb_1->height() / 2});
    click(page->uo_1);
    EXPECT_EQ(global_window<wf_nwgame>(), nullptr);
    click(page->p_1);
    EXPECT_TRUE(page->uo_2->m_checked);
    EXPECT_FALSE(page->uo_3->m_checked);
    EXPECT_EQ(page->st_1->text(), "1");
    EXPECT_EQ(global_window<wf_nwgame>(), nullptr);
    EXPECT_EQ(QApplication::topLevelWidgets(), windows);
}

TEST_F(GameSidePage, TheBackButtonClosesTheGame) {
    open_game();
    click(page->p_1);
    // Closing may finish after the click returns, so the lookup is repeated until it finds no
    // game.
    EXPECT_TRUE(testing_support::wait_for([] { return global_window<wf_nwgame>() == nullptr; }));
}

TEST_F(GameSidePage, ALanguagePassRefillsTheTypesAndKeepsTheChoice) {
    EXPECT_EQ(entries(), (QStringList{"Pinyin", "Translation", "Mixed"}));
    EXPECT_EQ(page->st_2->text(), "Difficulty:");
    // The signal sets m_tutype to 2 but does not move the list, so the index 1 expected below
    // comes from languagechanged restoring it.
    emit page->ddplb_1->activated(1);
    page->languagechanged();
    EXPECT_EQ(entries(), (QStringList{"Pinyin", "Translation", "Mixed"}));
    EXPECT_EQ(page->ddplb_1->currentIndex(), 1);
    EXPECT_EQ(page->uo_2->m_text, "Hint");
    EXPECT_EQ(page->uo_3->m_text, "Sounds");
}

// The side page's texts in each delivered interface language.
using GameSidePageTexts = DeliveredLanguageTest;

TEST_P(GameSidePageTexts, FitTheirPlaces) {
    control_studytree_nwgame page(nullptr);
    page.languagechanged();
    for (const platform::StaticText* text : {page.st_2, page.uo_2->st_1, page.uo_3->st_1})
        expect_fits(*text);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GameSidePageTexts, testing::Values("cn.ini", "en.ini"));

} // namespace
