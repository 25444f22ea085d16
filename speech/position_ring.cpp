/*
 * Pairs writes with reads by count alone: after a reset both indices step from -1 to 0, and from
 * 11 back to 0.
 */
#include "speech/position_ring.h"

namespace vocalith {

void PositionRing::reset() {
    entries_.fill({});
    written_ = -1;
    read_ = -1;
}

void PositionRing::push(std::size_t position, std::size_t length) {
    written_ = (written_ + 1) % size;
    entries_[written_] = {position, length};
}

std::optional<PositionRing::Entry> PositionRing::take_next() {
    // Moves on even when the entry turns out empty.
    read_ = (read_ + 1) % size;
    const Entry entry = entries_[read_];
    if (entry.length == 0)
        return std::nullopt;
    entries_[read_] = {};
    return entry;
}

} // namespace vocalith
