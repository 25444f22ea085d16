// A stand-in of the speech library for the text tools' tests, built as
// libVocalith.so beside them. It plays nothing: `SpeakText` posts at once
// the position message of every piece, each Han character starting a piece
// of two characters (so the last piece of a text can reach past its end),
// as the real library reports pieces it found in its lexicon.
#include "platform/window_messages.h"

#include <atomic>
#include <cstdint>

namespace {

std::atomic<int32_t> bound{0};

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

__attribute__((visibility("default"))) int32_t GetLibCount() {
    return 1;
}

// What the tests ask of the stand-in.
__attribute__((visibility("default"))) int32_t FakeBoundHandle() {
    return bound;
}

} // extern "C"
