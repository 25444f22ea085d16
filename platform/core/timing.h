#pragma once

#include <QObject>

class QTimer;

namespace platform {

// The runtime's timer object: started with an interval in seconds, it raises
// `timer` on every tick until it is stopped. Each tick's script runs through
// the event boundary. A timing made while timings are ticked by hand (see
// set_timings_by_hand) never ticks on its own: only `tick` moves it, so a
// test steps an animation one tick at a time.
class Timing : public QObject {
    Q_OBJECT
  public:
    explicit Timing(QObject* parent = nullptr);

    // Starts the timing, or restarts it with the new interval.
    void start(double seconds);
    void stop();
    bool running() const { return running_; }
    // The interval it was last started with, in seconds; 0 before.
    double interval() const { return interval_; }

    // One tick: raises `timer` if the timing is running.
    void tick();

  signals:
    void timer();

  private:
    QTimer* const clock_; // null for a timing ticked by hand
    bool running_ = false;
    double interval_ = 0;
};

// Whether timings made from now on are ticked only by hand; returns the
// previous setting. For tests, on the user-interface thread.
bool set_timings_by_hand(bool by_hand);

} // namespace platform
