/*
 * Plans a straight flight and carries it out: aim_flight derives directions and steps, then
 * step_axis advances one coordinate per call until it lands.
 */
#include "client/wordgame/game_flight.h"

flight aim_flight(QPoint hand, QPoint target, double major_step) {
    flight f;
    f.target = target;
    f.m_moveleft = !(hand.x() < target.x());
    f.m_movetop = !(hand.y() < target.y());
    const int tx = f.m_moveleft ? hand.x() - target.x() : target.x() - hand.x();
    const int ty = f.m_movetop ? hand.y() - target.y() : target.y() - hand.y();
    if (tx > ty) {
        f.m_setpx = major_step;
        // For 500 across and 300 down at 100, x needs 5 ticks, so y moves 60.
        f.m_setpy = ty / (tx / f.m_setpx);
    } else if (ty == 0) {
        // Both distances are 0 here; the branch below would divide 0 by 0.
        f.m_setpx = f.m_setpy = major_step;
    } else {
        f.m_setpy = major_step;
        f.m_setpx = tx / (ty / f.m_setpy);
    }
    return f;
}

int plus_half(int start, int length) {
    return static_cast<int>(start + length * 0.5);
}

bool step_axis(int& position, bool decrease, double step, int target) {
    const double next = decrease ? position - step : position + step;
    if (decrease ? next > target : next < target) {
        position = static_cast<int>(next);
        return false;
    }
    position = target;
    return true;
}
