#include "platform/core/played_buffers.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// What a wait allows beyond its buffer's length and the device's latency.
constexpr auto slack = std::chrono::milliseconds(500);
// A device's latency until it tells: a sound server's longest by default.
constexpr auto unknown_latency = std::chrono::seconds(2);

} // namespace

void PlayedBuffers::reset(bool open, double bytes_per_second, int frame_bytes,
                          std::chrono::microseconds early_by_at_most) {
    std::lock_guard lock(mutex_);
    open_ = open;
    early_by_at_most_ = early_by_at_most;
    paused_ = false;
    ending_ = false;
    bytes_per_second_ = bytes_per_second;
    frame_bytes_ = std::max(frame_bytes, 1);
    latency_ = unknown_latency;
    pending_.clear();
    ends_.clear();
    earliest_ends_.clear();
    last_earliest_end_ = {};
    written_ = fed_ = played_ = answered_ = heard_end_ = 0;
    changed_.notify_all();
}

bool PlayedBuffers::write(const QByteArray& sound) {
    std::lock_guard lock(mutex_);
    if (!open_)
        return false;
    if (ends_.empty())
        head_since_ = Clock::now();
    pending_.append(sound);
    written_ += sound.size();
    ends_.push_back(written_);
    last_earliest_end_ =
        std::max(Clock::now(), last_earliest_end_) +
        std::chrono::microseconds(std::llround(sound.size() * 1e6 / bytes_per_second_));
    earliest_ends_.push_back(last_earliest_end_);
    return true;
}

bool PlayedBuffers::wait_played() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!open_)
            return false;
        if (ends_.empty() || paused_) {
            changed_.wait(lock);
            continue;
        }
        if (heard(0)) {
            if (Clock::now() + early_by_at_most_ < earliest_ends_.front()) {
                changed_.wait_until(lock, earliest_ends_.front() - early_by_at_most_);
                continue;
            }
            heard_end_ = ends_.front();
            ends_.pop_front();
            earliest_ends_.pop_front();
            head_since_ = Clock::now();
            return true;
        }
        const Clock::time_point deadline = head_deadline();
        // The device said nothing of this buffer in all the time it could
        // take: it counts as heard, so that the caller goes on.
        if (Clock::now() >= deadline) {
            answered_ = std::max(answered_, ends_.front() / frame_bytes_);
            note_played(ends_.front() / frame_bytes_);
        } else
            changed_.wait_until(lock, deadline);
    }
}

void PlayedBuffers::set_paused(bool paused) {
    std::lock_guard lock(mutex_);
    if (paused == paused_)
        return;
    const auto now = Clock::now();
    if (paused) {
        paused_at_ = now;
    } else {
        head_since_ = now; // the buffer's whole turn again
        for (auto& end : earliest_ends_)
            end += now - paused_at_;
        last_earliest_end_ += now - paused_at_;
    }
    paused_ = paused;
    changed_.notify_all();
}

void PlayedBuffers::set_latency(std::chrono::microseconds latency) {
    std::lock_guard lock(mutex_);
    latency_ = latency;
}

void PlayedBuffers::end_of_sound() {
    std::lock_guard lock(mutex_);
    ending_ = open_;
}

void PlayedBuffers::feed(qint64 room, const Feed& feed) {
    std::lock_guard lock(mutex_);
    if (!open_)
        return;
    const qint64 offered = std::min<qint64>(room, pending_.size()) / frame_bytes_ * frame_bytes_;
    if (offered <= 0)
        return;
    const qint64 taken = feed(pending_.constData(), offered);
    if (taken > 0) {
        pending_.remove(0, taken);
        fed_ += taken;
    }
}

void PlayedBuffers::heard_up_to(double bytes) {
    std::lock_guard lock(mutex_);
    note_played(frames_up_to(bytes));
}

void PlayedBuffers::heard_as_answered(double bytes) {
    std::lock_guard lock(mutex_);
    const qint64 frames = frames_up_to(bytes);
    if (frames <= answered_)
        return;
    answered_ = frames;
    note_played(frames);
    changed_.notify_all();
}

void PlayedBuffers::heard_all_fed() {
    std::lock_guard lock(mutex_);
    note_played(fed_ / frame_bytes_);
}

qint64 PlayedBuffers::fed() const {
    std::lock_guard lock(mutex_);
    return fed_;
}

bool PlayedBuffers::has_pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size() >= frame_bytes_;
}

std::optional<qint64> PlayedBuffers::next_end() const {
    std::lock_guard lock(mutex_);
    for (std::size_t buffer = 0; buffer < ends_.size(); ++buffer) {
        if (!heard(buffer))
            return ends_[buffer];
    }
    return std::nullopt;
}

PlayedBuffers::Clock::time_point PlayedBuffers::head_deadline() const {
    const auto length = std::chrono::microseconds(
        std::llround((ends_.front() - heard_end_) * 1e6 / bytes_per_second_));
    return head_since_ + length + latency_ + slack;
}

// The last buffer of a sound that ended waits for the device's own word: the
// clock run on from an older answer may be ahead of a sink that mixed ahead
// and then ran dry or took back, and the close that follows would cut off
// what it still sounds.
bool PlayedBuffers::heard(std::size_t buffer) const {
    const qint64 end = ends_[buffer] / frame_bytes_;
    const bool last_of_sound = ending_ && buffer + 1 == ends_.size();
    return (last_of_sound ? answered_ : played_) >= end;
}

// The nearest whole frame: a time cut to whole bytes or microseconds lies a
// fraction of a frame short of where the device really is.
qint64 PlayedBuffers::frames_up_to(double bytes) const {
    const auto frames =
        static_cast<qint64>(std::llround(bytes / static_cast<double>(frame_bytes_)));
    return std::min(frames, fed_ / frame_bytes_);
}

void PlayedBuffers::note_played(qint64 frames) {
    if (frames <= played_)
        return;
    played_ = frames;
    changed_.notify_all();
}

} // namespace platform
