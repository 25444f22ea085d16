#pragma once

#include <QString>

// Folder removal as the lesson library does it: first the content, then the
// empty folder itself, so that a folder whose content could not all be
// deleted stays where it is.

// Deletes everything inside the folder `path` and leaves the folder, empty.
// Symbolic links inside are removed as links; what they point to is never
// touched. A `path` that is itself a link is refused. 1 when the folder is
// left empty, 0 otherwise (missing folder, refused path, an entry that
// could not be deleted).
int DeleteDir(const QString& path);

// Removes the empty folder `path`: 1 on success, -1 otherwise.
int remove_directory(const QString& path);
