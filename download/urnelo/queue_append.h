#pragma once

#include "platform/core/user_folder_names.h"

#include <chrono>
#include <string>

// Appending one line to the download queue file "Downloading.txt" of a
// download folder, beside a download library that drains the file by
// renaming it away. The writer takes an exclusive flock() and, once it holds
// it, checks that the name still leads to the file it opened; a file that was
// renamed meanwhile is left and the line goes to a fresh queue file.

namespace urnelo {

constexpr const char* queue_file_name = user_folder_names::queue_file;

// Appends `line` and CR LF to the queue file of `folder` (ending in "/"),
// creating the file when it is missing. A file held by another writer or by
// the library is tried again until `patience` has passed. True when the whole
// line reached the file.
bool append_queue_line(const std::string& folder, const std::string& line,
                       std::chrono::milliseconds patience = std::chrono::seconds(5));

} // namespace urnelo
