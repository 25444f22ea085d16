/*
 * Gives each playable file a worker thread and keeps the workers in a list until they are joined.
 * play() checks the file on the caller's thread and then, under the mutex, clears out ended sounds
 * and adds the new one. stop() takes the list out under the mutex, closes the outputs to free the
 * workers and joins them. The stopped flag is not reset, so a stopped player stays stopped.
 */
#include "platform/core/wave_file_player.h"

#include "platform/core/playable_format.h"
#include "platform/core/wave_file.h"

#include <atomic>
#include <thread>

namespace platform {

struct WaveFilePlayer::Sound {
    std::unique_ptr<AudioOutput> output;
    std::atomic<bool> ended = false;
    std::thread worker;
};

WaveFilePlayer::WaveFilePlayer(MakeOutput make_output) : make_output_(std::move(make_output)) {}

WaveFilePlayer::~WaveFilePlayer() {
    stop();
}

bool WaveFilePlayer::play(const QString& wave_file) {
    const WaveFileContents contents = read_wave_file(wave_file);
    if (contents.status != 1)
        return false;
    const WaveFormat format = wave_format(contents.format_record);
    if (!playable_sample_kind(format))
        return false;

    std::lock_guard lock(mutex_);
    forget_ended();
    if (stopped_)
        return true;
    // The worker keeps a reference to this element. A std::list leaves its address alone when
    // others are added or erased, and also through the swap in stop().
    Sound& sound = sounds_.emplace_back();
    sound.output = make_output_();
    sound.worker = std::thread([this, &sound, format, data = contents.data] {
        AudioOutput& output = *sound.output;
        if (output.open(format)) {
            // A stop that came while the output opened found nothing to
            // close yet.
            bool stopping = false;
            {
                std::lock_guard lock(mutex_);
                stopping = stopped_;
            }
            if (!stopping && output.write(data)) {
                output.end_of_sound();
                output.wait_played();
            }
        }
        output.close();
        sound.ended = true;
    });
    return true;
}

void WaveFilePlayer::stop() {
    // The workers lock the mutex to read stopped_, so joining them while holding it could
    // deadlock.
    std::list<Sound> ending;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        ending.swap(sounds_);
    }
    // Closing ends the wait for the sound, and an open under way returns to
    // find the player stopped.
    for (Sound& sound : ending)
        sound.output->close();
    for (Sound& sound : ending)
        sound.worker.join();
}

void WaveFilePlayer::forget_ended() {
    for (auto sound = sounds_.begin(); sound != sounds_.end();) {
        // The worker sets `ended` after its last use of the mutex, so this join under the lock
        // neither deadlocks nor waits long.
        if (sound->ended) {
            sound->worker.join();
            sound = sounds_.erase(sound);
        } else {
            ++sound;
        }
    }
}

} // namespace platform
