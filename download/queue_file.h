#pragma once

#include "platform/core/user_folder_names.h"

#include <optional>
#include <string>

// The download queue file "downloading.txt" in the download folder, which the
// download-link handler appends lines to. It is claimed by renaming it to a
// private name before it is read, so that a line appended meanwhile goes to
// a new queue file and waits for the next drain. A writer appends under an
// exclusive flock() and, once it holds the lock, checks that the name still
// leads to the file it opened (else it opens the new one); a locked file is
// left for a later drain.

namespace drovane {

constexpr const char* queue_file_name = user_folder_names::queue_file;

// Renames the queue file (its name matched without regard to case) to the
// private name, unless a claimed file is waiting already, the queue file is
// missing or empty, or a writer holds it. True when a claimed file waits.
bool claim_queue_file(const std::string& tpath);

// The bytes of the claimed file, which is deleted; nothing when there is
// none or it cannot be read (it then stays for the next drain).
std::optional<std::string> take_claimed_queue(const std::string& tpath);

} // namespace drovane
