#include "platform/lesson_page_scheme.h"

#include <QWebEngineUrlScheme>

namespace platform {

void prepare_lesson_pages() {
    QWebEngineUrlScheme scheme(lesson_page_scheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Cross-origin sharing on, so that a page may read its own view's files
    // with XMLHttpRequest and fetch; the view's server refuses other origins.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    // Peer connections send outside the request path that the lesson views
    // check: they send no UDP at all.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags += " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
}

QUrl lesson_page_address(const QString& host, const QString& path) {
    QUrl address;
    address.setScheme(QString::fromLatin1(lesson_page_scheme));
    address.setHost(host);
    address.setPath(path);
    return address;
}

QString lesson_page_file(const QUrl& address) {
    if (address.scheme() != QLatin1String(lesson_page_scheme) || !address.path().startsWith(u'/'))
        return QString();
    return address.path();
}

} // namespace platform
