#pragma once

#include "client/wordgame/game_points.h"

#include <QString>

// The full points of one question.
constexpr game_points question_points = game_points::whole(5);

// The templates of the board's lines, from the language file.
struct game_line_templates {
    QString ml_btm1;        // the question on show; "%1" its number
    QString ml_btm1_finish; // the round has ended
    QString ml_btm1_error;  // no round could be built
    QString ml_btm2;        // "%1" the full points of a question, "%2" its worth now
};

// The status line: 0 for a finished round, -1 for none built, otherwise the
// number of the question on show.
QString status_line(int mrow, const game_line_templates& templates);
// The score line: "—\—" for a worth of 0 or -1 (no question to score),
// otherwise the template with the full points and the worth.
QString score_line(game_points jifen, const game_line_templates& templates);

// What the result panel shows for a finished round.
struct round_result {
    QString a;           // the standard score: 5 points a question
    QString b;           // the whole points won
    QString c;           // the percentage of the standard score won
    QString comment_key; // the comment's key in section "w_game"
    QString picture;     // the rating picture of the game's skin folder
};
// Both whole numbers cut their fraction off toward zero; `questions` is at
// least 1.
round_result finished_round(game_points won, long questions);
