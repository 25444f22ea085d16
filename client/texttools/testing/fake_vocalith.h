#pragma once

#include "platform/core/declared_function.h"

#include <QString>
#include <vector>

// The voice libraries of the stand-in speech library beside the suite: one
// line per library, "path\tChinese name\tEnglish name", or the path alone for
// a library whose header cannot be read; `sylib` is the library in use.
inline void set_fake_voices(const QString& lines, const QString& sylib) {
    static const platform::DeclaredFunction<void(const char16_t*, const char16_t*)> set(
        "Vocalith", "FakeSetLibraries");
    set(reinterpret_cast<const char16_t*>(lines.utf16()),
        reinterpret_cast<const char16_t*>(sylib.utf16()));
}

// The calls that chose or tried a voice or spoke pinyin since the last look
// or since the libraries were set, one a line ("SetLib path", "NS_SpeakText
// text", "NS_SpeakPinyin pinyin"); the next look starts after them.
inline QString fake_voice_calls() {
    static const platform::DeclaredFunction<int32_t(char16_t*, int32_t)> calls("Vocalith",
                                                                               "FakeTakeCalls");
    std::vector<char16_t> buffer(4096);
    calls(buffer.data(), static_cast<int32_t>(buffer.size()));
    return QString::fromUtf16(buffer.data());
}
