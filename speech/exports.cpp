#include "speech/vocalith.h"

#include "speech/speech_engine.h"

#include <algorithm>

namespace {

// The one engine of the process, from the library's load to its unload.
vocalith::SpeechEngine engine(platform::make_audio_output);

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

int32_t speak(const char16_t* text, vocalith::ReadingMode mode, bool notify) {
    engine.speak(text_of(text), mode, notify);
    return 1;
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
    engine.stop();
    return 1;
}

int32_t BindCallEvent(int32_t handle) {
    engine.bind(handle);
    return 1;
}

int32_t GetLibCount(void) {
    return static_cast<int32_t>(engine.library_count());
}

int32_t GetLibName(uint32_t lid, char16_t* rlname) {
    std::u16string name;
    const int result = engine.library_name(lid, name);
    if (result == 1)
        copy_out(name, rlname, VOCALITH_LIB_NAME_ROOM);
    return result;
}

int32_t GetLibInfo(uint32_t lid, whcfhead* rinfo) {
    whcfhead header;
    const int result = engine.library_info(lid, header);
    if (result == 1 && rinfo)
        *rinfo = header;
    return result;
}

int32_t GetLibFileName(uint32_t lid, char16_t* rlname) {
    std::u16string path;
    const int result = engine.library_file_name(lid, path);
    if (result == 1)
        copy_out(path, rlname, VOCALITH_LIB_FILE_NAME_ROOM);
    return result;
}

int32_t SetLib(const char16_t* rlname) {
    return engine.set_library(text_of(rlname));
}

int32_t GetCurrentLib(char16_t* rlname) {
    return copy_out(engine.current_library(), rlname, VOCALITH_CURRENT_LIB_ROOM);
}

int32_t ConvertTextToWav(const char16_t* sfname, const char16_t* txt) {
    return engine.convert_text_to_wav(text_of(sfname), text_of(txt));
}

} // extern "C"
