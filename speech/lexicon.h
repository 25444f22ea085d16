#pragma once

#include "speech/entry_table.h"

#include <QString>
#include <memory>

namespace vocalith {

// The lexicon file: UTF-16LE "word TAB pinyin" lines ending in CR LF.
inline constexpr char16_t lexicon_file[] = u"zylib.txt";

// nullptr when the file cannot be opened for reading.
std::unique_ptr<EntryTable> load_lexicon(const QString& path);

} // namespace vocalith
