/*
 * Keeps one growing buffer of samples plus a list of where each piece ends and when it came, and
 * maps between sample index and time by binary search.
 */
#include "platform/testing/sound_arrivals.h"

#include <algorithm>
#include <iterator>

namespace testing_support {

void SoundArrivals::add(const char* data, std::size_t bytes, Clock::time_point time) {
    bytes_.append(data, static_cast<qsizetype>(bytes));
    // Two bytes make a sample: pieces of 200 and 100 bytes end at 100 and 150, so index 100
    // belongs to the second.
    pieces_.push_back({bytes_.size() / 2, time});
}

SoundArrivals::Clock::time_point SoundArrivals::arrival(qint64 index) const {
    const auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), index,
                                        [](qint64 i, const Piece& p) { return i < p.end; });
    return piece == pieces_.end() ? (pieces_.empty() ? Clock::now() : pieces_.back().time)
                                  : piece->time;
}

qint64 SoundArrivals::first_at(Clock::time_point time) const {
    // Needs pieces added in time order.
    const auto piece =
        std::lower_bound(pieces_.begin(), pieces_.end(), time,
                         [](const Piece& p, Clock::time_point t) { return p.time < t; });
    if (piece == pieces_.end())
        return bytes_.size() / 2;
    return piece == pieces_.begin() ? 0 : std::prev(piece)->end;
}

} // namespace testing_support
