#pragma once

#include "download/records.h"

#include <string>
#include <string_view>
#include <vector>

namespace drovane {

// A download source line: url{userid}{orderid}{element|element|...}, where an
// element is packageid:itemid:anything.
struct SourceLine {
    std::string url;
    std::string userid;
    std::string orderid;
    std::vector<SourceElement> elements;
};

constexpr std::size_t max_line_elements = 100;

// Elements beyond the first 100, without two colons, or whose ids cannot be
// file names (for the item id, `is_item_id`) are dropped; a line missing one
// of its braces, or with a control character in its user or order id, has
// no elements.
SourceLine parse_source_line(std::string_view line);

// Whether an id can name a file in a folder of ours. An empty package id is
// allowed (the item then has no lesson list); an item id never is.
bool is_safe_file_id(std::string_view id, bool may_be_empty);

// Whether an id can name an item: a file name that does not start with ".",
// since hidden item files are not restored at start-up, and whose
// package-name file (the id + ".txt") is not the queue file.
bool is_item_id(std::string_view id);

} // namespace drovane
