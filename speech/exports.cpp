#include "speech/vocalith.h"

#include "speech/speech_engine.h"

#include <algorithm>

namespace {

// The one engine of the process, from the library's load to its unload.
vocalith::SpeechEngine engine(platform::make_audio_output);

// The longest stored library path handed out.
constexpr std::size_t longest_current_library = 99;

std::u16string_view text_of(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

// Copies as much of `text` as fits with its terminator; the count copied.
int copy_out(std::u16string_view text, char16_t* buffer, int32_t capacity) {
    if (!buffer || capacity <= 0)
        return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity) - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}

int16_t speak(const char16_t* text, vocalith::ReadingMode mode, bool notify) {
    engine.speak(text_of(text), mode, notify);
    return 1;
}

} // namespace

extern "C" {

int16_t SpeakText(const char16_t* s) {
    return speak(s, vocalith::ReadingMode::text, true);
}

int16_t NS_SpeakText(const char16_t* ts) {
    return speak(ts, vocalith::ReadingMode::text, false);
}

int16_t SpeakPinyin(const char16_t* ts) {
    return speak(ts, vocalith::ReadingMode::pinyin, true);
}

int16_t NS_SpeakPinyin(const char16_t* ts) {
    return speak(ts, vocalith::ReadingMode::pinyin, false);
}

int16_t SpeakStop(void) {
    engine.stop();
    return 1;
}

int16_t BindCallEvent(int32_t handle) {
    engine.bind(handle);
    return 1;
}

int16_t GetLibCount(void) {
    return static_cast<int16_t>(engine.library_count());
}

int16_t GetLibName(uint16_t lid, char16_t* rlname, int32_t capacity) {
    std::u16string name;
    const int result = engine.library_name(lid, name);
    if (result == 1)
        copy_out(name, rlname, capacity);
    return static_cast<int16_t>(result);
}

int16_t GetLibInfo(uint16_t lid, whcfhead* rinfo) {
    whcfhead header;
    const int result = engine.library_info(lid, header);
    if (result == 1 && rinfo)
        *rinfo = header;
    return static_cast<int16_t>(result);
}

int16_t GetLibFileName(uint16_t lid, char16_t* rlname, int32_t capacity) {
    std::u16string path;
    const int result = engine.library_file_name(lid, path);
    if (result == 1)
        copy_out(path, rlname, capacity);
    return static_cast<int16_t>(result);
}

int16_t SetLib(const char16_t* rlname) {
    return static_cast<int16_t>(engine.set_library(text_of(rlname)));
}

int16_t GetCurrentLib(char16_t* rlname, int32_t capacity) {
    const std::u16string stored = engine.current_library();
    const std::u16string_view text(stored);
    return static_cast<int16_t>(
        copy_out(text.substr(0, longest_current_library), rlname, capacity));
}

int16_t ConvertTextToWav(const char16_t* sfname, const char16_t* txt) {
    return static_cast<int16_t>(engine.convert_text_to_wav(text_of(sfname), text_of(txt)));
}

} // extern "C"
