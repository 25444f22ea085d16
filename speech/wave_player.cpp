#include "speech/wave_player.h"

#include <algorithm>

namespace vocalith {

WavePlayer::WavePlayer(const platform::WaveFormat& format,
                       std::unique_ptr<platform::AudioOutput> output, std::function<void()> refill)
    : format_(format), output_(std::move(output)), refill_(std::move(refill)) {}

WavePlayer::~WavePlayer() {
    stop_playback();
}

bool WavePlayer::start_playback() {
    if (open_)
        return false;
    if (!output_->open(format_))
        return false;
    open_ = true;
    {
        std::lock_guard lock(queued_mutex_);
        queued_sizes_.clear();
    }
    thread_ = std::thread([this] { play(); });
    return true;
}

bool WavePlayer::enqueue(const QByteArray& sound) {
    // Held across the write, so that the buffer is counted before the
    // playback thread can hear it played.
    std::lock_guard lock(queued_mutex_);
    if (!open_ || queued_sizes_.size() >= most_queued || !output_->write(sound))
        return false;
    queued_sizes_.push_back(sound.size());
    return true;
}

bool WavePlayer::playing() const {
    std::lock_guard lock(queued_mutex_);
    return !queued_sizes_.empty();
}

bool WavePlayer::full() const {
    std::lock_guard lock(queued_mutex_);
    return queued_sizes_.size() >= most_queued;
}

std::chrono::milliseconds WavePlayer::queued_length() const {
    std::lock_guard lock(queued_mutex_);
    qsizetype bytes = 0;
    for (const qsizetype size : queued_sizes_)
        bytes += size;
    return std::chrono::milliseconds(bytes * 1000 /
                                     std::max<qsizetype>(format_.average_bytes_per_second, 1));
}

void WavePlayer::end_of_reading() {
    if (open_)
        output_->end_of_sound();
}

void WavePlayer::stop_playback() {
    output_->close();
    if (thread_.joinable())
        thread_.join();
    open_ = false;
}

void WavePlayer::play() {
    while (output_->wait_played()) {
        {
            std::lock_guard lock(queued_mutex_);
            if (!queued_sizes_.empty())
                queued_sizes_.pop_front();
        }
        refill_();
        // Only the refill queues during a reading, so none will come now.
        if (!playing())
            break;
    }
    // Everything queued has been heard, or a stop closed the output already.
    output_->close();
}

} // namespace vocalith
