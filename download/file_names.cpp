/*
 * Turns text that a server supplies into file names. document_name takes the raw name from a URL's
 * path and disposition_name from a header value; both pass it through plain_document_name, which
 * cuts and checks it. No value means the input was malformed or the name refused, while an empty
 * string means that no name was given.
 */
#include "download/file_names.h"

#include "download/ascii.h"
#include "download/item_file.h"
#include "platform/core/plain_name.h"

#include <curl/curl.h>
#include <memory>

namespace drovane {

namespace {

constexpr std::size_t longest_name = ItemFile::name_field_size - 1;

bool is_plain(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// The path is copied because curl allocated it and curl_free must release it. Escapes such as %20
// stay as they are.
std::optional<std::string> url_path(std::string_view url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    char* path = nullptr;
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) ||
        curl_url_get(handle.get(), CURLUPART_PATH, &path, 0))
        return std::nullopt;
    std::string copy(path);
    curl_free(path);
    return copy;
}

// A name the service chose, cut to what the item file holds; nothing when it
// could not name a file of a folder of ours.
std::optional<std::string> plain_document_name(std::string name) {
    // The tail counts its dot: a 60-byte name ending in .vxp keeps its first 45 bytes plus those
    // 4, 49 in all. A tail of 49 bytes or more is cut like any other text.
    if (name.size() > longest_name) {
        const auto dot = name.rfind('.');
        const std::size_t tail = dot == std::string::npos ? 0 : name.size() - dot;
        name = tail == 0 || tail >= longest_name
                   ? name.substr(0, longest_name)
                   : name.substr(0, longest_name - tail) + name.substr(dot);
    }
    // The check follows the cut, so it judges the very name that is returned.
    if (!name.empty() && !is_plain_folder_name(name))
        return std::nullopt;
    return name;
}

} // namespace

std::string file_extension(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension;
    for (std::size_t i = dot + 1; i < name.size() && is_plain(name[i]); ++i)
        extension += name[i];
    return extension;
}

// Without an extension the name still ends in the dot.
std::string output_file_name(const DownState& info, const std::string& opath) {
    return opath + info.src.itemid + "." + file_extension(info.dfilename);
}

std::optional<std::string> document_name(std::string_view url) {
    const std::optional<std::string> path = url_path(url);
    if (!path)
        return std::nullopt;
    return plain_document_name(path->substr(path->rfind('/') + 1));
}

std::optional<std::string> disposition_name(std::string_view value) {
    // The parameter "filename" alone: "filename*" is another one.
    constexpr std::string_view key = "filename=";
    // The search runs on the lowered copy, but the name is taken from the original at the same
    // position, so its letter case is kept.
    const std::string lowered = ascii_lower(value);
    std::size_t at = 0;
    for (;; ++at) {
        at = lowered.find(key, at);
        if (at == std::string::npos)
            return std::string();
        // A match inside a longer word, such as xfilename=, is passed over and the search goes on.
        if (at == 0 || lowered[at - 1] == ';' || lowered[at - 1] == ' ' || lowered[at - 1] == '\t')
            break;
    }
    std::string_view rest = value.substr(at + key.size());
    std::string name;
    if (!rest.empty() && rest.front() == '"') {
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        name = std::string(rest.substr(1, close - 1));
    } else {
        name = std::string(trim_blanks(rest.substr(0, rest.find(';'))));
    }
    return plain_document_name(std::move(name));
}

} // namespace drovane
