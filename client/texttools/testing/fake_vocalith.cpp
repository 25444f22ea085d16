// A stand-in of the speech library for the text tools' tests, built as
// libVocalith.so beside them. It plays nothing: `SpeakText` posts at once
// the position message of every piece, each Han character starting a piece
// of two characters (so the last piece of a text can reach past its end),
// as the real library reports pieces it found in its lexicon. `NS_SpeakPinyin`
// keeps the pinyin it was last given.
#include "platform/window_messages.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace {

std::atomic<int32_t> bound{0};
std::optional<std::u16string> last_pinyin;

bool is_han(char16_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int32_t BindCallEvent(int32_t handle) {
    bound = handle;
    return 1;
}

__attribute__((visibility("default"))) int32_t SpeakText(const char16_t* s) {
    for (std::uintptr_t i = 0; s[i];) {
        if (is_han(s[i])) {
            post_message(bound.load(), wm_user, i, 2);
            i += s[i + 1] ? 2 : 1;
        } else {
            ++i;
        }
    }
    return 1;
}

__attribute__((visibility("default"))) int32_t NS_SpeakPinyin(const char16_t* ts) {
    last_pinyin = ts ? ts : u"";
    return 1;
}

__attribute__((visibility("default"))) int32_t GetLibCount() {
    return 1;
}

// What the tests ask of the stand-in.
__attribute__((visibility("default"))) int32_t FakeBoundHandle() {
    return bound;
}

// The pinyin said since the last call, into `buffer` of `room` characters
// (room > 0) with its end, and its length; -1 when none was said.
__attribute__((visibility("default"))) int32_t FakeTakeSpokenPinyin(char16_t* buffer,
                                                                    int32_t room) {
    if (!last_pinyin)
        return -1;
    const std::u16string said = last_pinyin->substr(0, room - 1);
    std::char_traits<char16_t>::copy(buffer, said.c_str(), said.size() + 1);
    last_pinyin.reset();
    return static_cast<int32_t>(said.size());
}

} // extern "C"
