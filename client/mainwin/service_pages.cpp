#include "client/mainwin/service_pages.h"

#include "client/app/globals.h"
#include "client/app/workpaths.h"

#include <QUrl>

namespace {

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString user_message_page(const QString& type) {
    return g_webhttpaddr + QStringLiteral("web/messageforUser.aspx?Username=") +
           encoded(getcuruserinfo(QStringLiteral("id"))) + QStringLiteral("&Password=") +
           encoded(getcuruserinfo(QStringLiteral("pass"))) + QStringLiteral("&Type=") + type;
}
