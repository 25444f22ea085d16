#pragma once

// A lesson pack (.vxp): the zip archive of one lesson folder, its entries
// named relative to the folder, so that unpacking it into a folder named by
// the lesson id gives the lesson folder back.

#include <QString>

namespace course {

// Writes every file under `folder` into the pack `pack`, replacing it, in
// name order. True when the pack was written whole.
bool write_pack(const QString& folder, const QString& pack);

} // namespace course
