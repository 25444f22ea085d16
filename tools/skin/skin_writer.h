#pragma once

#include "tools/skin/skin_table.h"

// Writes one file of the skin table to `path`, in the format its name's
// extension says: an icon group, GIF (transparent where the look leaves the
// image transparent), JPEG, BMP, or the file's text.
bool write_skin_file(const SkinFile& file, const QString& path);
