#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace movies {

using ZipEntries = std::vector<std::pair<QString, QByteArray>>;

// Writes the zip archive `path`, replacing it, with `entries` in order.
// True when it was written whole.
bool write_zip(const QString& path, const ZipEntries& entries);

} // namespace movies
