#pragma once

// Zip archives of the build's data. A lesson pack (.vxp) is the zip archive
// of one lesson folder, its entries named relative to the folder, so that
// unpacking it into a folder named by the lesson id gives the lesson folder
// back.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace course {

using ZipEntries = std::vector<std::pair<QString, QByteArray>>;

// How the entries are kept: compressed, or stored as they are when they are
// compressed already.
enum class ZipMethod { deflate, store };

// Writes the zip archive `path`, replacing it, with `entries` in order, all
// dated alike so that the same entries give the same bytes.
// True when it was written whole.
bool write_zip(const QString& path, const ZipEntries& entries,
               ZipMethod method = ZipMethod::deflate);

// Writes every file under `folder` into the pack `pack`, replacing it, in
// name order. True when the pack was written whole.
bool write_pack(const QString& folder, const QString& pack);

} // namespace course
