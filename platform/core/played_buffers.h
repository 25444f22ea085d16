#pragma once

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

// The bookkeeping of an output that feeds a device from a thread of its own:
// callers queue buffers and wait for each to be heard; the output's thread
// hands the device what it has room for and tells how far it has played.
//
// Positions count whole frames: a device reports time, which turned into
// bytes falls short of a buffer's end by a fraction. A wait that hears
// nothing from the device is bounded by its buffer's length and the device's
// latency, so a device that stops reporting (held by another program, or
// moved) never holds a caller for good; only a pause of the caller's own
// does. No buffer counts as heard before it could have played from its
// write on, whatever a device says.
class PlayedBuffers {
  public:
    using Clock = std::chrono::steady_clock;

    // How much sooner than its length a device's clock may say a buffer
    // ended; an output without a device ends each on time.
    static constexpr std::chrono::microseconds device_clock_early{5'000};

    // Starts afresh, taking buffers or refusing them; ends every wait, with
    // false when `open` is false.
    void reset(bool open, double bytes_per_second = 1, int frame_bytes = 1,
               std::chrono::microseconds early_by_at_most = device_clock_early);
    // Queues a buffer behind those waiting; false while closed.
    bool write(const QByteArray& sound);
    // Blocks until the oldest waiting buffer has been heard, then true; false
    // as soon as the output is closed, also while waiting.
    bool wait_played();
    // Holds every wait while paused.
    void set_paused(bool paused);
    // How long the device takes from taking a frame to sounding it, for the
    // bound of a wait; two seconds until it says.
    void set_latency(std::chrono::microseconds latency);
    // No buffer follows those written: the last counts as heard only once
    // the device itself says so (heard_as_answered), or at its bound, never
    // by the clock running on from the device's last word.
    void end_of_sound();

    // On the output's thread.
    // Takes the bytes a device accepted from what it was offered.
    using Feed = std::function<qint64(const char* data, qint64 size)>;
    // Offers the device what waits, in whole frames and at most its room.
    void feed(qint64 room, const Feed& feed);
    // The device has sounded this far into what it took, in bytes.
    void heard_up_to(double bytes);
    // The device has sounded all it took.
    void heard_all_fed();
    // The device's own answer: it had sounded this far when it answered.
    void heard_as_answered(double bytes);
    // Bytes taken by the device, and where the oldest unheard buffer ends;
    // none when every buffer has been heard.
    qint64 fed() const;
    // Whether whole frames wait to be fed.
    bool has_pending() const;
    std::optional<qint64> next_end() const;

  private:
    Clock::time_point head_deadline() const;
    bool heard(std::size_t buffer) const;
    qint64 frames_up_to(double bytes) const;
    void note_played(qint64 frames);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    bool paused_ = false;
    bool ending_ = false; // no buffer follows those written
    double bytes_per_second_ = 1;
    qint64 frame_bytes_ = 1;
    std::chrono::microseconds latency_{};
    std::chrono::microseconds early_by_at_most_ = device_clock_early;
    QByteArray pending_;
    qint64 written_ = 0;      // bytes handed to write()
    qint64 fed_ = 0;          // bytes the device took
    qint64 played_ = 0;       // whole frames heard
    qint64 answered_ = 0;     // whole frames the device said it had sounded
    qint64 heard_end_ = 0;    // where the last buffer heard ended, in bytes
    std::deque<qint64> ends_; // where each waiting buffer ends, in bytes written
    std::deque<Clock::time_point> earliest_ends_; // soonest each could have played
    Clock::time_point last_earliest_end_;
    Clock::time_point head_since_; // when the oldest waiting buffer began its turn
    Clock::time_point paused_at_;
};

} // namespace platform
