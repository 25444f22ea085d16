#pragma once

#include "client/app/testing/app_test_fixture.h"
#include "client/wordgame/uo_game.h"

#include <QTest>
#include <QWidget>

// A board in a shown host, in a fresh application folder with the game's
// texts and sounds, its timings ticked by hand and its sounds recorded.
class GameBoardTest : public AppFolderTest {
  protected:
    GameBoardTest() {
        g_curlanguageinifille = "en.ini";
        folder.write("language/en.ini",
                     "[w_game]\nstr_timu1=pinyin of %1\nstr_timu2=word for %1\n"
                     "str_timu3=meaning of %1\nstr_top=%1 questions\nstr_btm1=Question %1\n"
                     "str_btm1_finish=Finished\nstr_btm1_error=No round\n"
                     "str_btm2=Full %1, now %2\ndwst_reset=Again\npl_100=Perfect\n");
        for (const char* action : {"take", "back", "right", "error", "next", "finished"})
            folder.write(QStringLiteral("sound/nwgame/%1.wav").arg(action), "RIFF");
        host.resize(800, 620);
        host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&host));
        board = new uo_game(&host);
        board->set_random_seed(11);
        board->show();
    }

    // The words of a lesson folder "lesson/", one line each.
    QString lesson(const QString& lines) {
        folder.write("lesson/jresourcefile/newwordfile.txt", lines.toUtf8());
        return folder.path() + "lesson/";
    }

    // Ticks a timing until it stops; the number of ticks, or -1 after 200.
    static int run(platform::Timing* timing) {
        for (int ticks = 1; ticks <= 200; ++ticks) {
            timing->tick();
            if (!timing->running())
                return ticks;
        }
        return -1;
    }

    grid_text* right_candidate() const {
        const QString name = board->dw_1->row().m_zqda;
        for (grid_text* c : board->dw_1->candidates)
            if (c->objectName() == name)
                return c;
        return nullptr;
    }

    grid_text* wrong_candidate() const {
        for (grid_text* c : board->dw_1->candidates)
            if (c != right_candidate() && !c->text().isEmpty())
                return c;
        return nullptr;
    }

    // Picks a word and ticks the hand out and back to the answer box.
    void pick(grid_text* word) {
        ASSERT_EQ(board->f_go2(word), 1);
        ASSERT_GT(run(board->timing_1), 0);
        ASSERT_GT(run(board->timing_2), 0);
    }

    testing_support::HandTimings hand_timings;
    testing_support::RecordingSounds sounds;
    QWidget host;
    uo_game* board = nullptr; // made once the texts are in place
};

// Eight words, each with its own sound.
inline const QString eight_words = "你好\tnǐ hǎo\tphrase\thello\t\t\tw1.wav\n"
                                   "叫\tjiào\tverb\tto be called\t\t\tw2.wav\n"
                                   "什么\tshénme\tpronoun\twhat\t\t\tw3.wav\n"
                                   "名字\tmíngzi\tnoun\tname\t\t\tw4.wav\n"
                                   "是\tshì\tverb\tto be\t\t\tw5.wav\n"
                                   "认识\trènshi\tverb\tto meet\t\t\tw6.wav\n"
                                   "高兴\tgāoxìng\tadjective\tglad\t\t\tw7.wav\n"
                                   "再见\tzàijiàn\tphrase\tgoodbye\t\t\tw8.wav\n";
