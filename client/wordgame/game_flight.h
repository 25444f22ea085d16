#pragma once

#include <QPoint>

// The hand's course on one flight of the game board: where its top-left
// corner goes, which way on each axis, and how far it moves per tick. The
// axis with the longer way moves `major_step` units a tick and the other in
// proportion, so that both arrive at about the same tick.
struct flight {
    QPoint target;
    bool m_moveleft = false; // x decreases
    bool m_movetop = false;  // y decreases
    double m_setpx = 0;
    double m_setpy = 0;
};

// The hand's steps per tick: 100 units on the way out to a word, 90 back.
constexpr double step_out = 100.0;
constexpr double step_back = 90.0;

flight aim_flight(QPoint hand, QPoint target, double major_step);

// A start plus half a length, cut toward zero: the centre of an object, or
// the place that centres one length within another.
int plus_half(int start, int length);

// Moves one coordinate a step towards its target; a step that would reach or
// pass the target puts the coordinate on it and returns true (arrived).
bool step_axis(int& position, bool decrease, double step, int target);
