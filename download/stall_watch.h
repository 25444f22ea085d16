#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace drovane {

// The clock a transfer's stall is measured by; tests hand in one they move.
using StallClock = std::function<std::chrono::steady_clock::time_point()>;

// Tells when a transfer has moved less than a byte a second for `longest`
// since it started or last kept that pace. A limit of zero never stalls.
class StallWatch {
  public:
    StallWatch(std::chrono::seconds longest, StallClock clock);

    // Takes the bytes received so far; true once the transfer has stalled.
    bool stalled(std::int64_t received);

  private:
    const std::chrono::seconds longest_;
    const StallClock clock_;
    std::chrono::steady_clock::time_point mark_time_;
    std::int64_t mark_bytes_ = 0;
};

} // namespace drovane
