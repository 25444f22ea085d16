#include "platform/core/played_buffers.h"

#include <algorithm>

namespace platform {

void PlayedBuffers::reset(bool open, double bytes_per_second) {
    std::lock_guard lock(mutex_);
    open_ = open;
    bytes_per_second_ = bytes_per_second;
    pending_.clear();
    ends_.clear();
    written_ = fed_ = played_ = 0;
    changed_.notify_all();
}

bool PlayedBuffers::write(const QByteArray& sound) {
    std::lock_guard lock(mutex_);
    if (!open_)
        return false;
    pending_.append(sound);
    written_ += sound.size();
    ends_.push_back(written_);
    return true;
}

bool PlayedBuffers::wait_played() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !open_ || (!ends_.empty() && ends_.front() <= played_); });
    if (!open_)
        return false;
    ends_.pop_front();
    return true;
}

void PlayedBuffers::pump(qint64 room, const Feed& feed, std::optional<qint64> heard_usec,
                         const std::function<bool()>& idle) {
    std::lock_guard lock(mutex_);
    if (!open_)
        return;
    const qint64 offered = std::min<qint64>(room, pending_.size());
    if (offered > 0) {
        const qint64 taken = feed(pending_.constData(), offered);
        if (taken > 0) {
            pending_.remove(0, taken);
            fed_ += taken;
        }
    }
    // Asked after feeding: a device idle before it was fed has not yet
    // played what it just took.
    if (pending_.isEmpty() && idle())
        played_ = fed_;
    else if (heard_usec)
        played_ = std::max(
            played_, std::min(static_cast<qint64>(*heard_usec * (bytes_per_second_ / 1e6)), fed_));
    changed_.notify_all();
}

} // namespace platform
