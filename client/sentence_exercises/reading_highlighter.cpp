/*
 * Moves a reading mark through a sentence in timer steps and reports each step to the sinks.
 * start() reads the row and its length once and derives the step from them, tick() adds one step
 * to the time used and passes on the position, and stop() or the tick after the time is used up
 * halts the timer. page_and_slider() builds sinks that turn these reports into page calls and
 * slider moves.
 */
#include "client/sentence_exercises/reading_highlighter.h"

#include "client/controls/control_progressbar.h"
#include "client/sentence_exercises/sentence_page.h"

#include <cmath>

reading_highlighter::reading_highlighter(options how, sinks to, QObject* parent)
    : QObject(parent), how_(std::move(how)), to_(std::move(to)) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &reading_highlighter::tick);
}

int reading_highlighter::start(double seconds) {
    const int row = how_.row();
    const int length = how_.length(row);
    // Written as a negation so that a NaN duration is turned away too.
    if (!(seconds > 0) || (length <= 0 && !how_.mark_empty_sentence))
        return 1;
    timer_.stop();
    row_ = row;
    if (length <= 0) {
        to_.action(row_);
        return 1;
    }
    length_ = length;
    m_playtime = seconds;
    m_playrecordtime = 0;
    m_playintervaltime = m_playtime / length_;
    // An interval of 0 would fire on every pass of the event loop, hence at least 1 ms; 2.5 s over
    // 10 characters gives 250 ms.
    timer_.start(std::max(1, static_cast<int>(std::lround(m_playintervaltime * 1000))));
    to_.action(row_);
    return 1;
}

void reading_highlighter::stop() {
    const bool was_running = timer_.isActive();
    timer_.stop();
    // The row is asked for afresh, so the reset goes to the row that is current now, not to the
    // one the mark started on.
    if (was_running || how_.reset_when_idle)
        to_.reset(how_.row());
}

void reading_highlighter::tick() {
    if (m_playrecordtime < m_playtime) {
        m_playrecordtime += m_playintervaltime;
        // The share of the time first: multiplied first, the sum that lands
        // just short of the sound's length can stop the mark a character
        // short of the end.
        to_.position(row_, static_cast<int>(length_ * (m_playrecordtime / m_playtime)));
        return;
    }
    timer_.stop();
    if (how_.reset_at_end)
        to_.reset(row_);
}

reading_highlighter::sinks page_and_slider(std::function<void(const QString& script)> run,
                                           std::function<int(int row)> length,
                                           control_progressbar& slider) {
    // The slider is captured by reference and must outlive these sinks.
    return {.action =
                [run, length, &slider](int row) {
                    slider.setmaxposition(length(row));
                    slider.setposition(0);
                    run(stens_action(row));
                },
            .position =
                [run, &slider](int row, int position) {
                    run(stens_position(row, position));
                    slider.setposition(position);
                },
            .reset = [run](int row) { run(stens_reset(row)); }};
}

#include "moc_reading_highlighter.cpp"
