#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace platform {

// The bookkeeping of an output that feeds a device from a thread of its own:
// callers queue buffers and wait for each to be heard; the output's thread
// hands the device what it has room for and tells how much it has played.
class PlayedBuffers {
  public:
    // Starts afresh, taking buffers or refusing them; ends every wait.
    void reset(bool open, double bytes_per_second = 1);
    // Queues a buffer behind those waiting; false while closed.
    bool write(const QByteArray& sound);
    // Blocks until the oldest waiting buffer has been heard, then true; false
    // as soon as the output is closed, also while waiting.
    bool wait_played();

    // Takes the bytes a device accepted from what it was offered, at most
    // its room.
    using Feed = std::function<qint64(const char* data, qint64 size)>;
    // On the output's thread: offers the device what waits, then notes how
    // much it has played: `heard_usec` of sound where it knows, all it was
    // given once, fed, it is `idle` with nothing left to take.
    void pump(qint64 room, const Feed& feed, std::optional<qint64> heard_usec,
              const std::function<bool()>& idle);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    double bytes_per_second_ = 1;
    QByteArray pending_;
    qint64 written_ = 0; // bytes handed to write()
    qint64 fed_ = 0;     // bytes the device took
    qint64 played_ = 0;
    std::deque<qint64> ends_; // where each waiting buffer ends, in bytes written
};

} // namespace platform
