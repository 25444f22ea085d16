/*
 * Sorts addresses by scheme, in any letter case, into those the browser loads itself and those the
 * desktop opens.
 */
#include "platform/web/web_addresses.h"

#include "platform/widgets/shell.h"

namespace platform {

bool is_download_link(const QUrl& url) {
    return url.scheme().compare(QLatin1String(download_link_scheme), Qt::CaseInsensitive) == 0;
}

bool is_web_address(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

bool loads_inside(const QUrl& url) {
    // The whole URL must match, so "about:blank#x" or another about: page does not load inside.
    return is_web_address(url) || url == QUrl(QStringLiteral("about:blank"));
}

void hand_to_desktop(const QUrl& url) {
    const QString address = url.toString(QUrl::FullyEncoded);
    if (is_download_link(url))
        open_download_link(address);
    else
        open_web_address(address);
}

} // namespace platform
