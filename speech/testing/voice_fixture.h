#pragma once

#include "platform/core/audio_output.h"
#include "speech/voice_library_writer.h"

#include <QByteArray>
#include <string>
#include <utility>
#include <vector>

namespace vocalith_testing {

// 16-bit mono: sample blocks of 2 bytes.
inline constexpr platform::WaveFormat fixture_format{1, 1, 22050, 44100, 2, 16};

// A sound of `bytes` bytes that are all `mark`, so that a test can tell the
// syllables of an assembled sound apart.
QByteArray tone(qsizetype bytes, char mark);

using LexiconEntry = std::pair<std::u16string, std::u16string>;

// A lexicon file: a first line, never looked at, then one line per entry.
QByteArray lexicon_file(const std::vector<LexiconEntry>& entries);

QByteArray voice_file(const std::vector<vocalith::RecordedSyllable>& syllables,
                      const std::u16string& chinese_name = u"测试声音");

} // namespace vocalith_testing
