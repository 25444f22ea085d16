#pragma once

#include "platform/core/audio_output.h"

#include <QByteArray>
#include <string>
#include <vector>

namespace vocalith {

struct RecordedSyllable {
    std::u16string syllable;
    QByteArray sound; // raw samples in the voice's format
};

struct VoiceDescription {
    std::u16string chinese_name; // at most 49 characters
    std::u16string english_name; // at most 49 characters
    platform::WaveFormat format;
};

// A voice library file: the header, the sounds one after the other, then the
// syllable index. The index starts with an empty line, as its first line is
// never looked at.
QByteArray build_voice_library(const VoiceDescription& voice,
                               const std::vector<RecordedSyllable>& syllables);

// Little-endian UTF-16 bytes of `text`, as the library's files hold them.
QByteArray utf16le_bytes(std::u16string_view text);

} // namespace vocalith
