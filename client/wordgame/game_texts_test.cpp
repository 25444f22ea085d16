#include "client/app/settings.h"
#include "client/app/testing/language_test_fixture.h"
#include "client/wordgame/uo_game.h"

namespace {

// Every text of the word game in a delivered interface language, in its
// place: the board at its size in a game window of the design size.
using GameTexts = DeliveredLanguageTest;

using ::expect_fits;
void expect_fits(const grid_text& text) {
    expect_fits(text.objectName(), text.drawn_font(), text.size(), text.text(), text.text_flags());
}

TEST_P(GameTexts, EveryTextOfTheBoardFitsItsPlace) {
    uo_game board(nullptr);
    board.set_unit_size(3048, 2280);

    board.st_top->set_text(QString(board.ml_top).replace(QStringLiteral("%1"), "20"));
    expect_fits(*board.st_top);
    for (const int row : {20, 0, -1}) {
        board.f_setstate(row);
        expect_fits(*board.st_btm1);
    }
    for (const game_points worth : {question_points, question_points.divided_by(3),
                                    question_points - question_points.divided_by(3)}) {
        board.f_setfzstate(worth);
        expect_fits(*board.st_btm2);
    }
    // A prompt quotes pinyin, a word or a meaning of several words.
    for (const QString& prompt : board.ml_timu) {
        for (const char* asked : {"xuéxí", "认识", "to get to know, to meet"}) {
            board.dw_1->m_tu->set_text(QString(prompt).replace(QStringLiteral("%1"), asked));
            expect_fits(*board.dw_1->m_tu);
        }
    }
    for (grid_text* caption :
         {board.dw_jg->a_t, board.dw_jg->b_t, board.dw_jg->c_t, board.dw_jg->t_reset})
        expect_fits(*caption);
    for (const char* key : {"pl_100", "pl_99", "pl_9", "pl_8", "pl_7", "pl_6", "pl_5", "pl_4",
                            "pl_3", "pl_2", "pl_1", "pl_0"}) {
        board.dw_jg->d->set_text(getlanguagevalue("w_game", key));
        expect_fits(*board.dw_jg->d);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GameTexts, testing::Values("cn.ini", "en.ini"));

} // namespace
