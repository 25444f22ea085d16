#include "speech/vocalith.h"

#include "platform/core/never_destroyed.h"
#include "platform/core/shutdown.h"
#include "speech/speech_engine.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// The one engine of the process, made by the first call. Its reading's
// output belongs to the running application, so the engine goes when the
// program ends its parts; calls after that find no voice.
struct Engine {
    std::mutex mutex;
    std::shared_ptr<vocalith::SpeechEngine> made;
    bool ended = false;
};

// Never destroyed: a caller's thread may still ask for the engine after
// main, and finds it ended.
Engine& the_engine() {
    static platform::NeverDestroyed<Engine> held;
    return held.get();
}

void end_engine() {
    Engine& held = the_engine();
    std::shared_ptr<vocalith::SpeechEngine> ending;
    {
        std::lock_guard lock(held.mutex);
        held.ended = true;
        ending.swap(held.made);
    }
    if (ending)
        ending->stop();
}

// The library unloaded before the program ends takes its engine with it, and
// its stop, whose code goes with it. After main the engine has already ended.
[[gnu::destructor]] void end_at_unload() {
    platform::forget_part(platform::LongLivedPart::speech_engine);
    end_engine();
}

std::shared_ptr<vocalith::SpeechEngine> engine() {
    Engine& held = the_engine();
    std::lock_guard lock(held.mutex);
    if (!held.made && !held.ended) {
        held.made = std::make_shared<vocalith::SpeechEngine>(platform::make_audio_output);
        platform::end_with_program(platform::LongLivedPart::speech_engine, end_engine);
    }
    return held.made;
}

std::u16string_view text_of(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

// Copies as much of `text` as fits a buffer of `room` units with its
// terminator; the count copied.
int32_t copy_out(std::u16string_view text, char16_t* buffer, std::size_t room) {
    if (!buffer)
        return 0;
    const std::size_t count = std::min(text.size(), room - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int32_t>(count);
}

// Runs `call` on the engine and gives its answer; once the engine has
// ended, `ended` stands for it.
template <class Call> int32_t with_engine(int32_t ended, Call call) {
    const std::shared_ptr<vocalith::SpeechEngine> held = engine();
    return held ? static_cast<int32_t>(call(*held)) : ended;
}

int32_t speak(const char16_t* text, vocalith::ReadingMode mode, bool notify) {
    return with_engine(1, [&](vocalith::SpeechEngine& speech) {
        speech.speak(text_of(text), mode, notify);
        return 1;
    });
}

} // namespace

extern "C" {

int32_t SpeakText(const char16_t* s) {
    return speak(s, vocalith::ReadingMode::text, true);
}

int32_t NS_SpeakText(const char16_t* ts) {
    return speak(ts, vocalith::ReadingMode::text, false);
}

int32_t SpeakPinyin(const char16_t* ts) {
    return speak(ts, vocalith::ReadingMode::pinyin, true);
}

int32_t NS_SpeakPinyin(const char16_t* ts) {
    return speak(ts, vocalith::ReadingMode::pinyin, false);
}

int32_t SpeakStop(void) {
    return with_engine(1, [](vocalith::SpeechEngine& speech) {
        speech.stop();
        return 1;
    });
}

int32_t BindCallEvent(int32_t handle) {
    return with_engine(1, [&](vocalith::SpeechEngine& speech) {
        speech.bind(handle);
        return 1;
    });
}

int32_t GetLibCount(void) {
    return with_engine(0, [](vocalith::SpeechEngine& speech) { return speech.library_count(); });
}

int32_t GetLibName(uint32_t lid, char16_t* rlname) {
    return with_engine(0, [&](vocalith::SpeechEngine& speech) {
        std::u16string name;
        const int result = speech.library_name(lid, name);
        if (result == 1)
            copy_out(name, rlname, VOCALITH_LIB_NAME_ROOM);
        return result;
    });
}

int32_t GetLibInfo(uint32_t lid, whcfhead* rinfo) {
    return with_engine(0, [&](vocalith::SpeechEngine& speech) {
        whcfhead header;
        const int result = speech.library_info(lid, header);
        if (result == 1 && rinfo)
            *rinfo = header;
        return result;
    });
}

int32_t GetLibFileName(uint32_t lid, char16_t* rlname) {
    return with_engine(0, [&](vocalith::SpeechEngine& speech) {
        std::u16string path;
        const int result = speech.library_file_name(lid, path);
        if (result == 1)
            copy_out(path, rlname, VOCALITH_LIB_FILE_NAME_ROOM);
        return result;
    });
}

int32_t SetLib(const char16_t* rlname) {
    return with_engine(
        0, [&](vocalith::SpeechEngine& speech) { return speech.set_library(text_of(rlname)); });
}

int32_t GetCurrentLib(char16_t* rlname) {
    const std::shared_ptr<vocalith::SpeechEngine> held = engine();
    return copy_out(held ? held->current_library() : std::u16string(), rlname,
                    VOCALITH_CURRENT_LIB_ROOM);
}

int32_t ConvertTextToWav(const char16_t* sfname, const char16_t* txt) {
    return with_engine(-1, [&](vocalith::SpeechEngine& speech) {
        return speech.convert_text_to_wav(text_of(sfname), text_of(txt));
    });
}

} // extern "C"
