#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Zip archives (lesson packs) unpacked into folders. An archive is checked
// whole before anything is written: an entry with an absolute name, a name that
// climbs above the target once "." and ".." are worked out, or a symbolic link
// refuses the archive, and so does a folder or file on the way that is already
// a symbolic link, so nothing is ever written outside the target. Names may use
// "/" or "\" between folders and after a folder's name. Unpacked files are
// plain files: no entry's permission bits are taken over. So that a small pack
// cannot fill the disk or its table of files, the entries' number, the folders
// their names pass through, the depth of each name and the sizes are checked
// against limits first, and an entry that turns out longer than its header says
// is stopped there. An empty name, one longer than the target's file system
// takes, or one that is both a file and a folder ("a" and "a/b") cannot be
// written, which refuses the pack before anything is written.
//
// Results of every function here:
//    1  done
//    0  the archive is missing or no zip archive
//   -1  refused: an entry that would land outside the target (or, for one
//       entry, no entry of that name): nothing was written
//   -2  damaged: the archive or an entry cannot be read whole, or an entry
//       is longer than its header says (what was written before stays)
//   -3  a folder or file could not be written, the disk being full, say
//       (what was written before stays)
//   -4  too large: the entries with their folders, or the bytes, are past
//       the limits: nothing was written
//   -5  too deep: a name has more parts than the limits allow: nothing was
//       written
//   -6  a name no unpack could write: empty, too long for the file system,
//       or both a file and a folder: nothing was written
// The named results are for those who tell the learner why an unpack failed.
constexpr int unpack_outside = -1;
constexpr int unpack_damaged = -2;
constexpr int unpack_not_written = -3;
constexpr int unpack_too_large = -4;
constexpr int unpack_too_deep = -5;
constexpr int unpack_unwritable_name = -6;

// Whether `file` starts as a zip archive with entries does (a lesson pack,
// whatever its name).
bool is_zip_archive(const QString& file);

// How much an archive may unpack to. The defaults fit every lesson pack.
struct UnpackLimits {
    // The most files and folders, the folders that names pass through
    // included. A lesson has a page, a sound per sentence and word, pictures
    // and animations: some hundreds of files.
    std::int64_t most_entries = 10000;
    // The most parts of one name, the file's own included: a lesson's names
    // have at most two ("jresourcefile/s1.wav").
    std::int64_t most_depth = 16;
    // The most the entries may hold together, in bytes.
    std::int64_t most_bytes = std::int64_t(1) << 30;
    // The most an entry larger than `ratio_floor`, and the entries together
    // once they hold more than `pack_ratio_floor`, may hold per packed byte.
    std::int64_t most_ratio = 200;
    // Below this, an entry may be packed as tightly as it likes (a silent
    // sound), since the total still holds.
    static constexpr std::int64_t ratio_floor = std::int64_t(1) << 20;
    // Below this, so may the pack as a whole; above it, many small tight
    // entries would add up to what one large one may not hold.
    static constexpr std::int64_t pack_ratio_floor = std::int64_t(64) << 20;
};

// The limits from keys "MostBytes" and "MostRatio" of section "Unpack" of the
// settings file `settings_file`; a missing value, or one not above 0, is the
// default.
UnpackLimits read_unpack_limits(const QString& settings_file);

// Unpacks every entry with the archive's folders into `folder`, creating the
// folder and its subfolders where they are missing; existing files of the
// same names are replaced.
int decomAllFile(const QString& archive, const QString& folder, const UnpackLimits& limits = {});

// Writes the one entry named `entry` (as the archive names it) to the file
// `file`, replacing it.
int extract_archive_entry(const QString& archive, const QString& entry, const QString& file,
                          const UnpackLimits& limits = {});

// Unpacks the archive into a fresh sibling folder of `folder` and puts it in
// place of `folder` only when the unpack succeeded; otherwise `folder` stays
// as it was and the sibling is gone. The new folder gets the usual mode of
// a new folder. The names `kept` (files or folders directly in `folder`)
// are the old folder's alone, in any letter case: the archive's entries of
// those names are left out, and what the old folder holds under them is
// carried into the new one under the names it had; links among it are left
// out. Siblings that an unpack of the same folder left behind
// when it was killed are removed first; unpacks beside each other (in one
// parent folder) take turns.
int unpack_replacing_folder(const QString& archive, const QString& folder,
                            const UnpackLimits& limits = {}, const QStringList& kept = {});
