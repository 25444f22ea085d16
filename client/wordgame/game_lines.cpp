/*
 * Turns the state of a round into the texts the board shows: the status line, the score line and
 * the figures of the result panel. finished_round computes the percentage once and derives both
 * the comment key and the rating picture from it.
 */
#include "client/wordgame/game_lines.h"

#include "client/app/string_tools.h"

namespace {

QString rating_picture(long long percentage) {
    if (percentage >= 100)
        return QStringLiteral("pingfen5.jpg");
    // The bounds are exclusive: 81 gives picture 4, but 80 gives picture 3.
    if (percentage > 80)
        return QStringLiteral("pingfen4.jpg");
    if (percentage > 70)
        return QStringLiteral("pingfen3.jpg");
    if (percentage > 60)
        return QStringLiteral("pingfen2.jpg");
    return QStringLiteral("pingfen1.jpg");
}

QString comment_key(long long percentage) {
    if (percentage == 100)
        return QStringLiteral("pl_100");
    if (percentage > 96)
        return QStringLiteral("pl_99");
    // The first digit picks the comment, so 60 to 69 share "pl_6".
    return QStringLiteral("pl_") + QString::number(percentage).at(0);
}

} // namespace

QString status_line(int mrow, const game_line_templates& templates) {
    if (mrow == 0)
        return templates.ml_btm1_finish;
    if (mrow == -1)
        return templates.ml_btm1_error;
    return string_replace(templates.ml_btm1, QStringLiteral("%1"), QString::number(mrow));
}

QString score_line(game_points jifen, const game_line_templates& templates) {
    if (jifen == game_points() || jifen == game_points::whole(-1))
        return QStringLiteral("—\\—");
    const QString full =
        string_replace(templates.ml_btm2, QStringLiteral("%1"), question_points.text());
    return string_replace(full, QStringLiteral("%2"), jifen.text());
}

round_result finished_round(game_points won, long questions) {
    const long long standard = question_points.truncated() * questions;
    // Multiplying before the whole-number division keeps the percentage: 10 of 15 points gives 66,
    // hence "pl_6" and picture 2. Zero questions would make the divisor 0.
    const long long percentage =
        won.sixtieths() * 100 / (standard * game_points::sixtieths_per_point);
    return {QString::number(standard), QString::number(won.truncated()),
            QString::number(percentage), comment_key(percentage), rating_picture(percentage)};
}
