#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class control_progressbar;

// The reading mark of the sentence exercises: while a sentence's sound
// plays, the mark moves through the sentence's characters at an even pace,
// one character per tick, so that it reaches the end when the sound ends.
// The sentence windows and the single-sentence panel differ only in the
// options below; what the mark looks like is up to the sinks (a page call,
// a slider, a text selection).
class reading_highlighter : public QObject {
    Q_OBJECT
  public:
    struct options {
        // Row source: the sentence the mark runs through when it starts and
        // stops (the window's current row; the panel has one sentence, 0).
        std::function<int()> row;
        // Its number of characters as shown.
        std::function<int(int row)> length;
        // Empty-sentence rule: whether a sentence without characters still
        // gets its start mark (with no steps, so no division by zero), or
        // start() leaves everything as it is.
        bool mark_empty_sentence = true;
        // Reset rule: whether stop() also resets the sentence while no mark
        // runs (the pages do, so a recording mark always ends).
        bool reset_when_idle = true;
        // End-of-time rule: whether the mark is reset when its time is used
        // up (false: the timer stops and the mark stays at the end).
        bool reset_at_end = false;
    };
    struct sinks {
        std::function<void(int row)> action;                 // the mark starts
        std::function<void(int row, int position)> position; // characters read
        std::function<void(int row)> reset;                  // plain look again
    };

    reading_highlighter(options how, sinks to, QObject* parent = nullptr);

    // Starts the mark of the current row for a sound of `seconds`; 1 always.
    // A length of 0 or less (no sound) changes nothing, also a mark
    // running; otherwise a running mark is replaced without a reset.
    int start(double seconds);
    // Stops the mark and resets the current row (see reset_when_idle).
    void stop();
    // One step of the mark; the timer calls it.
    void tick();

    bool running() const { return timer_.isActive(); }
    double playtime() const { return m_playtime; }
    double playrecordtime() const { return m_playrecordtime; }
    double intervaltime() const { return m_playintervaltime; }
    int interval_ms() const { return timer_.interval(); }

  private:
    options how_;
    sinks to_;
    QTimer timer_;
    int row_ = 0;
    int length_ = 0;
    double m_playtime = 0;
    double m_playrecordtime = 0;
    double m_playintervaltime = 0;
};

// The sinks of a sentence page with a reading slider beside it: the marks go
// to the page as its calls through `run`, and the slider follows the
// position over the row's `length`.
reading_highlighter::sinks page_and_slider(std::function<void(const QString& script)> run,
                                           std::function<int(int row)> length,
                                           control_progressbar& slider);
