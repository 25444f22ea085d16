/*
 * Judges a transfer by the bytes gained since a mark, which moves up to the present whenever the
 * average since then reaches a byte a second.
 */
#include "download/stall_watch.h"

#include <algorithm>

namespace drovane {

// The first mark is read through clock_, so clock_ must stay declared before mark_time_.
StallWatch::StallWatch(std::chrono::seconds longest, StallClock clock)
    : longest_(longest), clock_(std::move(clock)), mark_time_(clock_()) {}

bool StallWatch::stalled(std::int64_t received) {
    const auto now = clock_();
    const auto elapsed = now - mark_time_;
    // With a floor of 0, a call within the first second would move the mark without any new byte,
    // and frequent calls would hide a silent transfer for ever.
    const std::int64_t pace = std::max<std::int64_t>(
        1, std::chrono::duration_cast<std::chrono::seconds>(elapsed).count());
    if (received - mark_bytes_ >= pace) {
        mark_time_ = now;
        mark_bytes_ = received;
        return false;
    }
    return longest_.count() > 0 && elapsed >= longest_;
}

} // namespace drovane
