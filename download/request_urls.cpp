#include "download/request_urls.h"

#include "download/ascii.h"

#include <curl/curl.h>
#include <memory>
#include <optional>

namespace drovane {

namespace {

std::string query(const DownState& info, const UserInfo& user, std::string_view itemid,
                  std::string_view kind) {
    return info.url + "?UserID=" + percent_encode(user.userid) +
           "&PassWord=" + percent_encode(user.password) +
           "&OrderID=" + percent_encode(info.src.orderid) + "&ItemID=" + percent_encode(itemid) +
           "&Type=" + percent_encode(kind);
}

struct Authority {
    std::string scheme;
    std::string host;
    std::string port; // with the scheme's default filled in
    bool explicit_port = false;
};

// Parsed by curl itself, so that the check sees the host curl will connect to.
std::optional<Authority> authority_of(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    const auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK)
            return std::nullopt;
        std::string copy(text);
        curl_free(text);
        return copy;
    };
    auto scheme = part(CURLUPART_SCHEME, 0);
    auto host = part(CURLUPART_HOST, 0);
    auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port)
        return std::nullopt;
    return Authority{*scheme, *host, *port, part(CURLUPART_PORT, 0).has_value()};
}

} // namespace

std::string percent_encode(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            encoded += char(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

std::string build_item_url(const DownState& info, std::string_view kind, const UserInfo& user) {
    return query(info, user, info.src.itemid, kind);
}

std::string build_list_url(const DownState& info, const UserInfo& user, std::string_view verid) {
    return query(info, user, info.src.packageid, "list") + "&ClientVerID=" + percent_encode(verid);
}

bool is_on_service_host(std::string_view url, std::string_view service_address) {
    if (service_address.empty())
        return false;
    const auto source = authority_of(std::string(url));
    const auto service = authority_of("http://" + std::string(service_address) + "/");
    if (!source || !service || (source->scheme != "http" && source->scheme != "https"))
        return false;
    if (!equal_ignoring_ascii_case(source->host, service->host))
        return false;
    // A service named without a port is reached on the default port of either scheme.
    return service->explicit_port ? source->port == service->port
                                  : source->port == (source->scheme == "https" ? "443" : "80");
}

bool may_redirect(std::string_view asked, std::string_view from, std::string_view location) {
    const auto home = authority_of(std::string(asked));
    const auto now = authority_of(std::string(from));
    if (!home || !now)
        return false;
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    // Set on top of the address it came from, as curl itself resolves it.
    char* target = nullptr;
    if (!handle ||
        curl_url_set(handle.get(), CURLUPART_URL, std::string(from).c_str(), 0) != CURLUE_OK ||
        curl_url_set(handle.get(), CURLUPART_URL, std::string(location).c_str(), 0) != CURLUE_OK ||
        curl_url_get(handle.get(), CURLUPART_URL, &target, 0) != CURLUE_OK)
        return false;
    const std::string resolved(target);
    curl_free(target);
    const auto next = authority_of(resolved);
    if (!next || (now->scheme == "https" && next->scheme != "https"))
        return false;
    const std::string home_host = home->explicit_port ? home->host + ":" + home->port : home->host;
    return is_on_service_host(resolved, home_host);
}

} // namespace drovane
