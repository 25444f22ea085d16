#include "download/longest_document.h"

#include "platform/core/profile.h"

#include <algorithm>
#include <climits>

namespace drovane {

std::int64_t read_longest_document(const QString& settings_file) {
    bool read = false;
    const qint64 value = read_profile_string(settings_file, QStringLiteral("Download"),
                                             QStringLiteral("LongestDocument"), QString())
                             .toLongLong(&read);
    return read && value > 0 ? std::min<std::int64_t>(value, INT32_MAX) : INT32_MAX;
}

} // namespace drovane
