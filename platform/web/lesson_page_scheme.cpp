/*
 * Turns a host and a local path into an address of the lesson scheme and back, giving an empty
 * path for any other scheme.
 */
#include "platform/web/lesson_page_scheme.h"

namespace platform {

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
