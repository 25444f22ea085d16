#pragma once

#include "tools/skin/looks.h"

// The word game's pictures, and those of the exercises' side pages. The board lays its controls
// over the background at fixed places, so the background draws its regions at those places.

// The hand that fetches a word: open, reaching down, or closed round the
// word it carries. Transparent round the hand.
Look game_hand(bool holding);
// The answer box, a rounded frame; `lit` glows, for the flashing of a right
// answer. Transparent outside the frame.
Look answer_box(bool lit);
// The board's background: the question band, the five candidate places, the
// answer box's tray and the hand's resting place.
Look game_board();
// A speaker the learner clicks to hear a word, on the given ground.
Look speaker(const QColor& ground);
// The board's speaker.
Look game_speaker();
// The rating of a finished round, `stars` from 1 (lowest) to 5.
Look game_rating(int stars);
// The title picture of an exercise's side page: the Chinese name large,
// the English one under it.
Look side_page_title(const QString& chinese, const QString& english);
// The clock beside the time on the lesson exercise's side page.
Look side_page_clock();
