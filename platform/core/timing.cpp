/*
 * Raises a repeating signal from a Qt timer or from calls by hand. Both ways meet in `tick`, which
 * drops ticks of a stopped timing. The by-hand setting is read only in the constructor, so
 * changing it leaves existing timings as they were.
 */
#include "platform/core/timing.h"

#include "platform/core/runtime_error.h"

#include <QTimer>
#include <cmath>

namespace platform {

namespace {

bool timings_by_hand = false;

} // namespace

Timing::Timing(QObject* parent)
    : QObject(parent), clock_(timings_by_hand ? nullptr : new QTimer(this)) {
    if (clock_)
        connect(clock_, &QTimer::timeout, this, &Timing::tick);
}

void Timing::start(double seconds) {
    interval_ = seconds;
    running_ = true;
    // Rounded to whole milliseconds: 0.01 seconds gives 10.
    if (clock_)
        clock_->start(int(std::lround(seconds * 1000)));
}

void Timing::stop() {
    running_ = false;
    if (clock_)
        clock_->stop();
}

void Timing::tick() {
    if (running_)
        run_script(objectName() + QStringLiteral(".timer"), [this] { emit timer(); });
}

bool set_timings_by_hand(bool by_hand) {
    const bool previous = timings_by_hand;
    timings_by_hand = by_hand;
    return previous;
}

} // namespace platform

#include "moc_timing.cpp"
