/*
 * Checks the texts and figures that a round's points turn into. Exact points are built with
 * game_points, then passed through status_line, score_line and finished_round, and the results are
 * compared with literal strings. The line tests share one set of templates, so an expected text
 * shows both which template was chosen and what was filled in.
 */
#include "client/wordgame/game_lines.h"

#include <gtest/gtest.h>

namespace {

// The first template holds %1 twice, so "Question 12 of 12" proves that both places are filled.
const game_line_templates templates = {"Question %1 of %1", "Finished", "No round",
                                       "Full %1, now %2"};

TEST(GamePoints, ShowTwoDecimalsAndKeepSharesExact) {
    const game_points five = game_points::whole(5);
    EXPECT_EQ(five.text(), "5.00");
    EXPECT_EQ((five - five.divided_by(5)).text(), "4.00");
    EXPECT_EQ(five.divided_by(3).text(), "1.67");
    // Four thirds of 5 are taken from 5: 300 - 4 * 100 = -100 sixtieths, which rounds to -1.67.
    EXPECT_EQ(
        (five - five.divided_by(3) - five.divided_by(3) - five.divided_by(3) - five.divided_by(3))
            .text(),
        "-1.67");
    const game_points quarter = five.divided_by(4);
    EXPECT_EQ(five - quarter - quarter - quarter - quarter, game_points());
    EXPECT_EQ(game_points::whole(1).divided_by(2).text(), "0.50");
}

TEST(StatusLine, NamesTheQuestionOrTheEndOfTheRound) {
    EXPECT_EQ(status_line(0, templates), "Finished");
    EXPECT_EQ(status_line(-1, templates), "No round");
    EXPECT_EQ(status_line(12, templates), "Question 12 of 12");
    EXPECT_EQ(status_line(3, {"Next question", "", "", ""}), "Next question");
}

// Exactly zero and exactly -1 give dashes. Other negative worths such as -2 and -0.50 go through
// the template, so a test for "below zero" would not do.
TEST(ScoreLine, ShowsADashForNoWorthAndTheTemplateOtherwise) {
    const game_points five = game_points::whole(5);
    const struct {
        const char* name;
        game_points worth;
        QString line;
    } cases[] = {
        {"zero", game_points(), "—\\—"},
        {"worth brought to zero",
         five - five.divided_by(4) - five.divided_by(4) - five.divided_by(4) - five.divided_by(4),
         "—\\—"},
        {"no round", game_points::whole(-1), "—\\—"},
        {"minus two", game_points::whole(-2), "Full 5.00, now -2.00"},
        {"minus a half", game_points::whole(-1).divided_by(2), "Full 5.00, now -0.50"},
        {"a half", game_points::whole(1).divided_by(2), "Full 5.00, now 0.50"},
        {"one wrong pick of five", five - five.divided_by(5), "Full 5.00, now 4.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(score_line(c.worth, templates), c.line);
    }
    // A template without placeholders comes back as it is.
    EXPECT_EQ(score_line(five, {"", "", "", "Score"}), "Score");
}

// The percentage comes from the exact points and not from the cut ones: 42.5 of 50 shows "42" but
// gives 85, where 42 of 50 would give 84. With 14 of 15 the 93.33 is cut to 93. The cases also pin
// the picture steps, such as 80 against 85.
TEST(RoundResult, RatesThePercentageOfTheStandardScore) {
    const game_points five = game_points::whole(5);
    const struct {
        const char* name;
        game_points won;
        long questions;
        round_result result;
    } cases[] = {
        {"all right", game_points::whole(50), 10, {"50", "50", "100", "pl_100", "pingfen5.jpg"}},
        {"96", game_points::whole(48), 10, {"50", "48", "96", "pl_9", "pingfen4.jpg"}},
        {"98", game_points::whole(49), 10, {"50", "49", "98", "pl_99", "pingfen4.jpg"}},
        {"60", game_points::whole(30), 10, {"50", "30", "60", "pl_6", "pingfen1.jpg"}},
        {"70", game_points::whole(35), 10, {"50", "35", "70", "pl_7", "pingfen2.jpg"}},
        {"80", game_points::whole(40), 10, {"50", "40", "80", "pl_8", "pingfen3.jpg"}},
        {"85",
         game_points::whole(85).divided_by(2),
         10,
         {"50", "42", "85", "pl_8", "pingfen4.jpg"}},
        {"20", game_points::whole(10), 10, {"50", "10", "20", "pl_2", "pingfen1.jpg"}},
        {"90", game_points::whole(9), 2, {"10", "9", "90", "pl_9", "pingfen4.jpg"}},
        {"5", game_points::whole(1), 4, {"20", "1", "5", "pl_5", "pingfen1.jpg"}},
        {"fractions cut",
         game_points::whole(15) - five.divided_by(5),
         3,
         {"15", "14", "93", "pl_9", "pingfen4.jpg"}},
        {"below zero", game_points::whole(-5), 2, {"10", "-5", "-50", "pl_-", "pingfen1.jpg"}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure, since the fields are compared one by one below.
        SCOPED_TRACE(c.name);
        const round_result r = finished_round(c.won, c.questions);
        EXPECT_EQ(r.a, c.result.a);
        EXPECT_EQ(r.b, c.result.b);
        EXPECT_EQ(r.c, c.result.c);
        EXPECT_EQ(r.comment_key, c.result.comment_key);
        EXPECT_EQ(r.picture, c.result.picture);
    }
}

} // namespace
