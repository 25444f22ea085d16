#include "speech/speech_engine.h"

#include "speech/lexicon.h"
#include "speech/library_choice.h"
#include "speech/wave_export.h"

#include <QDir>
#include <algorithm>
#include <cstring>

namespace vocalith {

namespace {

// Whole paths, so that the load reads the folder current as the engine was
// made.
QString whole_path(const QString& path) {
    return path.isEmpty() ? path : QDir::current().absoluteFilePath(path);
}

} // namespace

SpeechEngine::SpeechEngine(OutputFactory make_output)
    : make_output_(std::move(make_output)), libraries_(list_voice_libraries()),
      start_up_(std::make_unique<StartUpLoad>(
          whole_path(QString::fromUtf16(lexicon_file)),
          whole_path(native_path(stored_library().toStdU16String())),
          libraries_.empty() ? QString() : whole_path(native_path(libraries_.front())))) {}

SpeechEngine::~SpeechEngine() {
    std::lock_guard operation(operations_);
    stop_reading();
    std::lock_guard lock(reading_mutex_);
    player_.reset();
    voice_.reset();
    lexicon_.reset();
}

void SpeechEngine::finish_start_up() {
    if (!start_up_)
        return;
    auto loaded = start_up_->take(longest_start_up);
    if (!loaded)
        return; // still loading: the next call looks again
    start_up_.reset();
    {
        std::lock_guard lock(reading_mutex_);
        lexicon_ = std::move(loaded->lexicon);
    }
    // A library set while the load was overdue stays.
    if (loaded->voice && !voice_)
        use_voice(std::move(loaded->voice));
}

bool SpeechEngine::open_library(const QString& path) {
    // An unusable file leaves the voice that is open, and its reading, alone.
    auto voice = VoiceLibrary::open(path);
    if (!voice)
        return false;
    use_voice(std::move(voice));
    return true;
}

void SpeechEngine::use_voice(std::unique_ptr<VoiceLibrary> voice) {
    stop_reading();
    std::lock_guard lock(reading_mutex_);
    player_.reset();
    voice_ = std::move(voice);
    library_header_ = voice_->header();
    player_ = std::make_unique<WavePlayer>(voice_->format(), make_output_(), [this] { refill(); });
}

void SpeechEngine::stop_reading() {
    {
        std::lock_guard lock(reading_mutex_);
        reading_active_ = false;
    }
    // Outside the lock: the refill the thread may be running needs it.
    if (player_)
        player_->stop_playback();
}

void SpeechEngine::speak(std::u16string_view text, ReadingMode mode, bool notify) {
    std::lock_guard operation(operations_);
    finish_start_up();
    stop_reading();
    {
        std::lock_guard lock(reading_mutex_);
        if (!player_)
            return;
        notify_ = notify;
        spoken_ = text;
        read_position_ = 0;
        // Without an output the first pieces are still taken and the first
        // position posted; nothing follows, as no buffer ever finishes.
        player_->start_playback();
        mode_ = mode;
        ring_.reset();
        reading_active_ = true;
        queue_ahead(false);
        if (notify_)
            post_next_position();
        if (player_->playing())
            return;
    }
    // A text without a sound to play, or no output, leaves nothing open.
    // Outside the lock, as a stop is.
    player_->stop_playback();
}

void SpeechEngine::stop() {
    std::lock_guard operation(operations_);
    stop_reading();
}

void SpeechEngine::refill() {
    std::lock_guard lock(reading_mutex_);
    if (reading_active_)
        queue_ahead(true);
}

static_assert(static_cast<std::size_t>(PositionRing::size) > WavePlayer::most_queued);

void SpeechEngine::queue_ahead(bool post_first) {
    if (post_first && notify_)
        post_next_position();
    // A closed player takes nothing, so the count bounds what is taken then.
    std::size_t taken = 0;
    while (read_position_ < spoken_.size() && taken < WavePlayer::most_queued && !player_->full() &&
           player_->queued_length() < sound_ahead) {
        PieceStep step = next_piece(mode_, spoken_, read_position_, lexicon_.get(), *voice_);
        read_position_ = step.next_position;
        if (!step.piece)
            continue;
        if (notify_)
            ring_.push(step.piece->position, step.piece->length);
        // A buffer the player drops still counts as taken.
        player_->enqueue(step.piece->sound);
        ++taken;
    }
    if (read_position_ >= spoken_.size())
        player_->end_of_reading();
}

void SpeechEngine::post_next_position() {
    const auto entry = ring_.take_next();
    if (!entry)
        return;
    if (const WindowHandle window = bound_window_.load())
        post_message(window, wm_user, entry->position, static_cast<std::intptr_t>(entry->length));
}

const std::u16string* SpeechEngine::library_entry(unsigned number) const {
    // Number 0 wraps round and is refused with the rest.
    const unsigned index = number - 1;
    return index < libraries_.size() ? &libraries_[index] : nullptr;
}

int SpeechEngine::library_name(unsigned number, std::u16string& name) const {
    whcfhead header;
    const int result = library_info(number, header);
    if (result == 1) {
        // Copied out: the packed header's fields may be unaligned.
        char16_t units[std::size(header.m_cnname)];
        std::memcpy(units, header.m_cnname, sizeof units);
        name.assign(units, std::find(std::begin(units), std::end(units), u'\0'));
    }
    return result;
}

int SpeechEngine::library_info(unsigned number, whcfhead& header) const {
    const std::u16string* entry = library_entry(number);
    if (!entry)
        return 0;
    const auto read = read_library_header(native_path(*entry));
    if (!read)
        return -1;
    header = *read;
    return 1;
}

int SpeechEngine::library_file_name(unsigned number, std::u16string& path) const {
    const std::u16string* entry = library_entry(number);
    if (!entry)
        return 0;
    path = *entry;
    return 1;
}

int SpeechEngine::set_library(std::u16string_view path) {
    std::lock_guard operation(operations_);
    // The start-up's choice must not come after this one.
    finish_start_up();
    const QString native = native_path(path);
    if (!library_exists(native) || !open_library(native))
        return 0;
    store_library(QString::fromStdU16String(std::u16string(path)));
    return 1;
}

std::u16string SpeechEngine::current_library() const {
    return stored_library().toStdU16String();
}

int SpeechEngine::convert_text_to_wav(std::u16string_view path, std::u16string_view text) {
    std::lock_guard operation(operations_);
    finish_start_up();
    // A reading's refills wait meanwhile; its own state is left as it was.
    std::lock_guard lock(reading_mutex_);
    return export_wave(native_path(path), text, lexicon_.get(), voice_.get(), library_header_);
}

} // namespace vocalith
