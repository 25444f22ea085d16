#pragma once

#include "download/records.h"

#include <string>
#include <string_view>

namespace drovane {

// The text after the last "." of a document name, cut at its first character
// that is not a letter, digit, "-" or "_", so that it never leaves the
// output folder; empty without a ".".
std::string file_extension(std::string_view name);

// opath + itemid + "." + the extension of dfilename.
std::string output_file_name(const DownState& info, const std::string& opath);

// The last part of the path of `url`, cut to the 49 bytes the item file
// holds, keeping the extension when the name is longer.
std::string document_name(std::string_view url);

} // namespace drovane
