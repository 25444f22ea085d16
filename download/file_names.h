#pragma once

#include "download/records.h"

#include <optional>
#include <string>
#include <string_view>

namespace drovane {

// The text after the last "." of a document name, cut at its first character
// that is not a letter, digit, "-" or "_", so that it never leaves the
// output folder; empty without a ".".
std::string file_extension(std::string_view name);

// opath + itemid + "." + the extension of dfilename.
std::string output_file_name(const DownState& info, const std::string& opath);

// The name of the document at `url`, where a request ended: the last part
// of its path as the address spells it, cut to the 49 bytes the item file
// holds (keeping the extension when the name is longer); empty when the path
// ends in "/". Nothing for an address that does not parse, or when that part
// could not name a file of a folder of ours (see `is_plain_folder_name`):
// the service chose it.
std::optional<std::string> document_name(std::string_view url);

// The file name a reply's Content-Disposition header value gives
// (`filename="x.vxp"` or `filename=x.vxp`), by the same rules as
// `document_name`; empty when it gives none.
std::optional<std::string> disposition_name(std::string_view value);

} // namespace drovane
