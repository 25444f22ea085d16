/*
 * Encodes each part before joining, so "a|b" and "c" give "a%7Cb|c" and a bare "|" only separates.
 */
#include "platform/web/page_address.h"

#include <QUrl>

namespace platform {

QString page_fragment(const QStringList& parts) {
    QStringList encoded;
    for (const QString& part : parts)
        encoded.append(QString::fromLatin1(QUrl::toPercentEncoding(part)));
    return encoded.join(u'|');
}

} // namespace platform
