#pragma once

// The samples a recorder of a sound server's source has heard and when each
// piece of them came, as a recorder in this process or one in a process of
// its own notes them.

#include <QByteArray>
#include <QtGlobal>
#include <chrono>
#include <cstddef>
#include <vector>

namespace testing_support {

class SoundArrivals {
  public:
    using Clock = std::chrono::steady_clock;

    // Adds a piece of 16-bit samples of one channel that came at `time`.
    void add(const char* data, std::size_t bytes, Clock::time_point time);

    bool empty() const { return pieces_.empty(); }
    const QByteArray& samples() const { return bytes_; }
    // When sample `index` came; the time of the last piece for an index not
    // yet come.
    Clock::time_point arrival(qint64 index) const;
    // The index of the first sample that came at `time` or later.
    qint64 first_at(Clock::time_point time) const;

  private:
    struct Piece {
        qint64 end; // samples held once it came
        Clock::time_point time;
    };

    QByteArray bytes_;
    std::vector<Piece> pieces_;
};

} // namespace testing_support
