#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace vocalith {

constexpr std::size_t most_listed_libraries = 20;
// An entry of the list, ".\" and the file name, fits this many code units
// with its terminator.
constexpr std::size_t longest_library_entry = 254;

// The voice library files (*.xssl) of the current folder as ".\" + file
// name, in name order so their numbers stay put, at most 20.
std::vector<std::u16string> list_voice_libraries();

// A path as the library's callers write it, with "\" between folders.
QString native_path(std::u16string_view path);

// Whether `path` names a file that opens for reading.
bool library_exists(const QString& path);

// The voice library path stored in SpeechDll.ini of the current folder;
// empty when none is.
QString stored_library();
void store_library(const QString& path);

} // namespace vocalith
