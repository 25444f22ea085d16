// The download source line: the parts it yields follow the line's layout,
// and a line written from them parses to the same parts.
// Input: the line.
#include "download/source_line.h"
#include "fuzz/scratch_folder.h"

#include <algorithm>

namespace {

using drovane::SourceLine;

// url{userid}{orderid}{packageid:itemid:itemname|...}
std::string written_line(const SourceLine& line) {
    std::string text = line.url + '{' + line.userid + "}{" + line.orderid + "}{";
    for (std::size_t i = 0; i < line.elements.size(); ++i) {
        const auto& element = line.elements[i];
        text += (i ? "|" : "") + element.packageid + ':' + element.itemid + ':' + element.itemname;
    }
    return text + '}';
}

bool same_parts(const SourceLine& a, const SourceLine& b) {
    const auto same_element = [](const auto& x, const auto& y) {
        return x.packageid == y.packageid && x.itemid == y.itemid && x.itemname == y.itemname &&
               x.orderid == y.orderid;
    };
    return a.url == b.url && a.userid == b.userid && a.orderid == b.orderid &&
           std::equal(a.elements.begin(), a.elements.end(), b.elements.begin(), b.elements.end(),
                      same_element);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SourceLine line = drovane::parse_source_line(text);
    require(line.elements.size() <= drovane::max_line_elements);
    require(line.url.size() <= text.size() && text.substr(0, line.url.size()) == line.url);
    require(line.url.find('{') == std::string::npos);
    for (const auto& element : line.elements) {
        require(drovane::is_safe_file_id(element.packageid, true));
        require(drovane::is_safe_file_id(element.itemid, false));
        require(element.orderid == line.orderid);
    }
    // A "}" in the url moves the braces that follow; otherwise the parts
    // written out again give the same parts.
    if (line.url.find('}') == std::string::npos)
        require(same_parts(drovane::parse_source_line(written_line(line)), line));
    return 0;
}
