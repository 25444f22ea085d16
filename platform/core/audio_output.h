#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

namespace platform {

// The fields of a wave file's format record that playing needs.
struct WaveFormat {
    std::uint16_t format_tag = 0; // 1 integer PCM, 3 floating point
    std::uint16_t channels = 0;
    std::uint32_t samples_per_second = 0;
    std::uint32_t average_bytes_per_second = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits_per_sample = 0;
};

// Where a player sends sound. Buffers are written from one thread while
// another waits for them to finish playing, in the order written.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Starts taking sound in `format`; false when it cannot be played.
    virtual bool open(const WaveFormat& format) = 0;
    // Queues a buffer behind those waiting; false while the output is closed.
    virtual bool write(const QByteArray& sound) = 0;
    // Blocks until the oldest waiting buffer has played, then true. False as
    // soon as the output is closed, also while waiting.
    virtual bool wait_played() = 0;
    // Holds the sound where it is, or plays on from there; a paused output
    // finishes no buffer.
    virtual void set_paused(bool paused) = 0;
    // Drops the waiting sound and ends every wait; safe from any thread.
    virtual void close() = 0;
    // Nothing follows what is written: a sound shorter than what the device
    // gathers before it starts plays now, and the wait for the last buffer
    // ends once the device says all of it has been heard, where it can say
    // so, rather than when its own clock says so.
    virtual void end_of_sound() {}
};

// The machine's sound device where there is one; elsewhere silence that
// takes as long to play as the sound would, so callers are timed alike.
std::unique_ptr<AudioOutput> make_audio_output();
std::unique_ptr<AudioOutput> make_silent_audio_output();

} // namespace platform
