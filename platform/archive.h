#pragma once

#include <QString>

// Zip archives (lesson packs) unpacked into folders. An archive is checked
// whole before anything is written: an entry with an absolute name, a name
// that climbs above the target once "." and ".." are worked out, or a
// symbolic link refuses the archive, and so does a folder or file on the way
// that is already a symbolic link, so nothing is ever written outside the
// target. Names may use "/" or "\" between folders. Unpacked files are
// plain files: no entry's permission bits are taken over.
//
// Results of every function here:
//    1  done
//    0  the archive is missing or no zip archive
//   -1  refused: a hostile entry (or, for one entry, no entry of that name);
//       nothing was written
//   -2  a folder or file could not be written, or an entry could not be read
//       whole (what was written before stays)

// Unpacks every entry with the archive's folders into `folder`, creating the
// folder and its subfolders where they are missing; existing files of the
// same names are replaced.
int decomAllFile(const QString& archive, const QString& folder);

// Writes the one entry named `entry` (as the archive names it) to the file
// `file`, replacing it.
int extract_archive_entry(const QString& archive, const QString& entry, const QString& file);

// Unpacks the archive into a fresh sibling folder of `folder` and puts it in
// place of `folder` only when the unpack succeeded; otherwise `folder` stays
// as it was and the sibling is gone.
int unpack_replacing_folder(const QString& archive, const QString& folder);
