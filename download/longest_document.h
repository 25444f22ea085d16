#pragma once

#include <QString>
#include <cstdint>

namespace drovane {

// Key "LongestDocument" of section "Download" of the settings file, in bytes:
// the longest document a download may be. A missing or unusable value, or
// one above what an item file can hold, gives that limit.
std::int64_t read_longest_document(const QString& settings_file);

} // namespace drovane
