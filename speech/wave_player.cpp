#include "speech/wave_player.h"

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
    queued_ = 0;
    thread_ = std::thread([this] { play(); });
    return true;
}

bool WavePlayer::enqueue(const QByteArray& sound) {
    if (!open_ || queued_ >= most_queued)
        return false;
    ++queued_;
    if (output_->write(sound))
        return true;
    --queued_;
    return false;
}

void WavePlayer::stop_playback() {
    output_->close();
    if (thread_.joinable())
        thread_.join();
    open_ = false;
}

void WavePlayer::play() {
    while (output_->wait_played()) {
        --queued_;
        refill_();
        // Only the refill queues during a reading, so none will come now.
        if (queued_ == 0)
            break;
    }
    // Everything queued has been heard, or a stop closed the output already.
    output_->close();
}

} // namespace vocalith
