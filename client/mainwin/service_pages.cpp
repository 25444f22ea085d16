/*
 * Joins the service's base address, which must end with a slash, to a query with the current
 * user's encoded id and password; type is added as it stands.
 */
#include "client/mainwin/service_pages.h"

#include "client/app/globals.h"
#include "client/app/string_tools.h"
#include "client/app/workpaths.h"

#include <QUrl>

QString user_message_page(const QString& type) {
    return g_webhttpaddr + QStringLiteral("web/messageforUser.aspx?Username=") +
           url_query_value(getcuruserinfo(QStringLiteral("id"))) + QStringLiteral("&Password=") +
           url_query_value(getcuruserinfo(QStringLiteral("pass"))) + QStringLiteral("&Type=") +
           type;
}
