#pragma once

#include "platform/core/audio_output.h"
#include "platform/core/window_messages.h"
#include "speech/entry_table.h"
#include "speech/position_ring.h"
#include "speech/reading_step.h"
#include "speech/start_up_load.h"
#include "speech/vocalith.h"
#include "speech/voice_library.h"
#include "speech/wave_player.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vocalith {

// The speech engine of a process: the voice libraries of the current folder,
// the lexicon, the current voice library and the reading in progress.
//
// Operations may come from any thread and run one at a time. The playback
// thread's refill shares the reading's state under one lock, and a stop
// clears the reading under that lock before it ends the thread, so nothing
// is queued or posted once a stop has begun.
class SpeechEngine {
  public:
    using OutputFactory = std::function<std::unique_ptr<platform::AudioOutput>()>;

    // Sound queued ahead of what plays, as far as the player takes it: more
    // than a sound server mixes ahead of what it plays (two seconds by
    // default), so that the stream never runs dry between pieces.
    static constexpr std::chrono::milliseconds sound_ahead{3000};

    // How long a call that needs the voice waits for the start-up's load;
    // one that waits longer goes on without a voice.
    static constexpr std::chrono::seconds longest_start_up{10};

    // Lists the voice libraries of the current folder and starts loading the
    // lexicon and the stored voice library, or else the first listed, on a
    // thread of its own; the first call that needs them waits for them.
    // Whatever fails leaves the engine without it; without a voice library
    // to open it keeps no lexicon either.
    explicit SpeechEngine(OutputFactory make_output);
    ~SpeechEngine();
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // Stops any reading and reads `text`. With `notify`, the position and
    // length of each piece go to the bound window as the piece starts to
    // play. Without a voice library nothing plays.
    void speak(std::u16string_view text, ReadingMode mode, bool notify);
    void stop();
    // 0 unbinds; the next message goes to the window bound then.
    void bind(WindowHandle window) { bound_window_ = window; }

    // Library numbers count from 1 in list order. The header is read from the
    // file each time: 1, 0 for a number outside the list, -1 when the file
    // cannot be read.
    std::size_t library_count() const { return libraries_.size(); }
    int library_name(unsigned number, std::u16string& name) const;
    int library_info(unsigned number, whcfhead& header) const;
    int library_file_name(unsigned number, std::u16string& path) const;
    // 1 when `path` opened as the current voice library and was stored as
    // the choice; 0 otherwise.
    int set_library(std::u16string_view path);
    // The stored choice; empty when none.
    std::u16string current_library() const;

    // Writes the sound of `text`, read in text mode, as a wave file; 1, or
    // -1 when it cannot be written whole.
    int convert_text_to_wav(std::u16string_view path, std::u16string_view text);

  private:
    const std::u16string* library_entry(unsigned number) const;
    // Takes what the start-up loaded, once, waiting for it if need be.
    void finish_start_up();
    // False leaves no voice library open.
    bool open_library(const QString& path);
    void use_voice(std::unique_ptr<VoiceLibrary> voice);
    void stop_reading();
    void refill();
    // Takes pieces from the reading position onwards until sound_ahead
    // waits at the player, after posting the position of the piece that
    // starts to play, if asked; tells the player once the text has run out.
    void queue_ahead(bool post_first);
    void post_next_position();

    OutputFactory make_output_;
    const std::vector<std::u16string> libraries_;
    std::atomic<WindowHandle> bound_window_{0};
    std::mutex operations_;
    std::unique_ptr<StartUpLoad> start_up_; // null once taken, under operations_

    std::mutex reading_mutex_; // guards what follows against the playback thread
    std::unique_ptr<EntryTable> lexicon_;
    std::unique_ptr<VoiceLibrary> voice_;
    whcfhead library_header_{}; // of the last voice library opened
    std::unique_ptr<WavePlayer> player_;
    std::u16string spoken_;
    std::size_t read_position_ = 0;
    ReadingMode mode_ = ReadingMode::text;
    bool notify_ = false;
    bool reading_active_ = false; // false from the moment a stop begins
    PositionRing ring_;
};

} // namespace vocalith
