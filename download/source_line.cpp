#include "download/source_line.h"

#include "download/ascii.h"
#include "platform/core/plain_name.h"
#include "platform/core/user_folder_names.h"

namespace drovane {

namespace {

constexpr auto npos = std::string_view::npos;

bool holds_control(std::string_view text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

void append_element(std::string_view piece, const std::string& orderid,
                    std::vector<SourceElement>& elements) {
    const auto first = piece.find(':');
    if (first == npos)
        return;
    const auto second = piece.find(':', first + 1);
    if (second == npos)
        return;
    const std::string_view packageid = piece.substr(0, first);
    const std::string_view itemid = piece.substr(first + 1, second - first - 1);
    if (!is_safe_file_id(packageid, true) || !is_item_id(itemid))
        return;
    elements.push_back({std::string(packageid), std::string(itemid), "...", orderid});
}

} // namespace

bool is_safe_file_id(std::string_view id, bool may_be_empty) {
    return id.empty() ? may_be_empty : is_plain_folder_name(id);
}

bool is_item_id(std::string_view id) {
    // The item's package-name file is its id + ".txt", which for this id
    // would be the queue file itself: a name reply read as queue lines.
    const std::string name_file = ascii_lower(id) + ".txt";
    return is_safe_file_id(id, false) && id.front() != '.' &&
           name_file != ascii_lower(user_folder_names::queue_file);
}

SourceLine parse_source_line(std::string_view line) {
    SourceLine parsed;
    const auto a = line.find('{');
    const auto b = line.find('}');
    if (a == npos || b == npos)
        return parsed;
    parsed.url = std::string(line.substr(0, a));
    // A "}" before the first "{" leaves the user id empty rather than negative.
    parsed.userid = b > a ? std::string(line.substr(a + 1, b - a - 1)) : std::string();
    const auto c = line.find('{', b + 1);
    const auto d = c == npos ? npos : line.find('}', c + 1);
    if (d == npos)
        return parsed;
    parsed.orderid = std::string(line.substr(c + 1, d - c - 1));
    // The user and the order id are shown in the download list's columns:
    // a control character in either refuses the line, as a bad id does an
    // element.
    if (holds_control(parsed.userid) || holds_control(parsed.orderid))
        return parsed;
    const auto e = line.find('{', d + 1);
    const auto f = e == npos ? npos : line.find('}', e + 1);
    if (f == npos)
        return parsed;
    const std::string_view list = line.substr(e + 1, f - e - 1);
    if (list.empty())
        return parsed;
    std::size_t start = 0;
    while (parsed.elements.size() < max_line_elements) {
        const auto bar = list.find('|', start);
        append_element(list.substr(start, bar == npos ? npos : bar - start), parsed.orderid,
                       parsed.elements);
        if (bar == npos)
            break;
        start = bar + 1;
    }
    return parsed;
}

} // namespace drovane
