#pragma once

#include "platform/core/audio_output.h"

#include <QByteArray>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vocalith {

// Plays piece buffers through an audio output, which is open only for a
// reading. Its playback thread waits for each buffer to finish and then runs
// the refill, which queues the next; once a refill queues nothing and the
// last buffer has played, the reading is over and the thread closes the
// output.
class WavePlayer {
  public:
    // Buffers allowed to wait at the output at once.
    static constexpr std::size_t most_queued = 11;

    WavePlayer(const platform::WaveFormat& format, std::unique_ptr<platform::AudioOutput> output,
               std::function<void()> refill);
    ~WavePlayer();
    WavePlayer(const WavePlayer&) = delete;
    WavePlayer& operator=(const WavePlayer&) = delete;

    // Opens the output and starts the playback thread; false when the output
    // refuses the format.
    bool start_playback();
    // False when the output is closed or already holds most_queued buffers;
    // the buffer is then dropped.
    bool enqueue(const QByteArray& sound);
    // True while buffers wait at the output.
    bool playing() const;
    bool full() const;
    // How long the buffers waiting at the output last together.
    std::chrono::milliseconds queued_length() const;
    // No buffer follows those queued, so the output may say when the last
    // has been heard.
    void end_of_reading();
    // Closes the output, which silences it at once, and joins the playback
    // thread after its refill in progress, if any. Never from that thread.
    void stop_playback();

  private:
    void play();

    platform::WaveFormat format_;
    std::unique_ptr<platform::AudioOutput> output_;
    std::function<void()> refill_;
    std::thread thread_;
    mutable std::mutex queued_mutex_;
    std::deque<qsizetype> queued_sizes_; // of the buffers waiting, in the order played
    bool open_ = false;
};

} // namespace vocalith
