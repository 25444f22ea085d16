#pragma once

// Which addresses the web browser shows itself and which it hands on.

#include <QUrl>

namespace platform {

// The scheme of the client's own download links, which the desktop's link
// handler takes.
inline constexpr char download_link_scheme[] = "qodl";

bool is_download_link(const QUrl& url);
// An http or https address.
bool is_web_address(const QUrl& url);
// Only web addresses and about:blank load inside the browser.
bool loads_inside(const QUrl& url);
// A download link goes to the desktop's link handler, anything else to its
// browser; both open only what their kind allows, so nothing else leaves
// the view.
void hand_to_desktop(const QUrl& url);

} // namespace platform
