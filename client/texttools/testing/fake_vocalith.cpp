// A stand-in of the speech library for the client's tests, built as
// libVocalith.so beside a suite. It plays nothing: `SpeakText` posts at once
// the position message of every piece, each Han character starting a piece
// of two characters (so the last piece of a text can reach past its end),
// as the real library reports pieces it found in its lexicon. Its voice
// libraries are the ones a test gives with `FakeSetLibraries`, and it records
// the calls that choose or try a voice or speak pinyin for `FakeTakeCalls`
// (`fake_vocalith.h`).
#include "platform/core/window_messages.h"
#include "speech/vocalith.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::atomic<int32_t> bound{0};

struct library {
    std::u16string path;
    std::u16string cnname;
    std::u16string enname;
    bool readable = true;
};
std::vector<library> libraries;
std::u16string current;
std::u16string calls;

bool is_han(char16_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

std::vector<std::u16string> split(const std::u16string& text, char16_t separator) {
    std::vector<std::u16string> parts(1);
    for (char16_t c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

int32_t copy_out(const std::u16string& text, char16_t* buffer, std::size_t room) {
    const std::size_t count = std::min(text.size(), room - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<int32_t>(count);
}

bool known(uint32_t lid) {
    return lid >= 1 && lid <= libraries.size();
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
    calls += u"NS_SpeakPinyin " + std::u16string(ts ? ts : u"") + u"\n";
    return 1;
}

__attribute__((visibility("default"))) int32_t NS_SpeakText(const char16_t* s) {
    calls += u"NS_SpeakText " + std::u16string(s) + u"\n";
    return 1;
}

__attribute__((visibility("default"))) int32_t GetLibCount() {
    return static_cast<int32_t>(libraries.size());
}

__attribute__((visibility("default"))) int32_t GetCurrentLib(char16_t* rlname) {
    return copy_out(current, rlname, VOCALITH_CURRENT_LIB_ROOM);
}

__attribute__((visibility("default"))) int32_t GetLibInfo(uint32_t lid, whcfhead* rinfo) {
    if (!known(lid))
        return 0;
    const library& lib = libraries[lid - 1];
    if (!lib.readable)
        return -1;
    *rinfo = whcfhead{};
    // The header is packed: names are copied in bytes.
    std::memcpy(rinfo->m_cnname, lib.cnname.data(),
                2 * std::min<std::size_t>(lib.cnname.size(), 50));
    std::memcpy(rinfo->m_enname, lib.enname.data(),
                2 * std::min<std::size_t>(lib.enname.size(), 50));
    return 1;
}

__attribute__((visibility("default"))) int32_t GetLibFileName(uint32_t lid, char16_t* rlname) {
    if (!known(lid))
        return 0;
    copy_out(libraries[lid - 1].path, rlname, VOCALITH_LIB_FILE_NAME_ROOM);
    return 1;
}

__attribute__((visibility("default"))) int32_t SetLib(const char16_t* rlname) {
    calls += u"SetLib " + std::u16string(rlname) + u"\n";
    current = rlname;
    return 1;
}

// What the tests ask of the stand-in.
__attribute__((visibility("default"))) int32_t FakeBoundHandle() {
    return bound;
}

// One library a line: its path, a tab, its Chinese name, a tab, its English
// name; a line with the path alone is a library whose header cannot be read.
// `sylib` is the current library's path. The recorded calls start afresh.
__attribute__((visibility("default"))) void FakeSetLibraries(const char16_t* lines,
                                                             const char16_t* sylib) {
    libraries.clear();
    for (const std::u16string& line : split(lines, u'\n')) {
        if (line.empty())
            continue;
        const std::vector<std::u16string> fields = split(line, u'\t');
        libraries.push_back({fields[0], fields.size() > 1 ? fields[1] : u"",
                             fields.size() > 2 ? fields[2] : u"", fields.size() > 1});
    }
    current = sylib;
    calls.clear();
}

// The calls made since the last take or since the libraries were set, one a
// line, into `buffer` of `room` characters (room > 0) with its end; their
// length. They are then forgotten.
__attribute__((visibility("default"))) int32_t FakeTakeCalls(char16_t* buffer, int32_t room) {
    const int32_t length = copy_out(calls, buffer, static_cast<std::size_t>(room));
    calls.clear();
    return length;
}

} // extern "C"
