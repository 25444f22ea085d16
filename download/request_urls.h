#pragma once

#include "download/records.h"

#include <string>
#include <string_view>

// The addresses of the requests a download sends. They carry the user's
// password: never log them.

namespace drovane {

// Every byte but the unreserved characters of an address, as %XX.
std::string percent_encode(std::string_view value);

// kind: "getpackagename", "down" or "finish".
std::string build_item_url(const DownState& info, std::string_view kind, const UserInfo& user);
std::string build_list_url(const DownState& info, const UserInfo& user, std::string_view verid);

// Whether `url` is an http or https address on the service host named by
// `service_address` ("host" or "host:port", as the settings file has it):
// only there may the user id and password go.
bool is_on_service_host(std::string_view url, std::string_view service_address);

// Whether a request for `asked` may follow a redirect from `from` (where it
// is now) to `location` (as the reply gave it, perhaps relative): only on
// the host of `asked`, by the rules of `is_on_service_host`, and never from
// https to http.
bool may_redirect(std::string_view asked, std::string_view from, std::string_view location);

} // namespace drovane
