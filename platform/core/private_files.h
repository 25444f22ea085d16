#pragma once

#include <QString>

// What the programs write in a learner's folder is the learner's alone: no
// other account of the machine may read the recordings, settings, lessons
// and downloads there.

namespace platform {

// From now on the process makes folders 0700 and files 0600, whatever mode
// it asks for. Each program calls it once, first thing in `main`.
void keep_new_files_private();

// Takes every right of the group and of others from `folder` and from all
// it holds, as an older install made them; the owner's own rights stay. A
// folder that is private already is taken as corrected and not walked.
// Symbolic links and what they point to are left alone. False when some
// entry could not be changed.
bool make_private(const QString& folder);

} // namespace platform
