#pragma once

#include <httplib.h>

namespace testing_http {

// A service page of many subresources, as a home page is: "/page" holds
// `pictures` one-pixel pictures, each its own request, none kept in a cache.
// The "round" in the page's query goes into its pictures' addresses, so
// that every load asks for all of them afresh. The server sends at once and
// has a thread for each connection a view keeps open, as a web server would,
// so that load times are the view's own.
void serve_picture_page(httplib::Server& server, int pictures = 50);

} // namespace testing_http
