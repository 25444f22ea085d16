/*
 * Builds the query for the login check from the global service address and client settings, and
 * turns the text that comes back into a record. The two predicates then judge that record: one
 * whether its update can be fetched, the other whether its name and login id can be stored.
 */
#include "client/login/login_request.h"

#include "client/app/globals.h"
#include "client/app/string_tools.h"
#include "platform/core/profile.h"

#include <QUrl>

QString login_request_address(const QString& userid, const QString& enciphered) {
    return g_webhttpaddr + QStringLiteral("web/CheckClientUser.aspx?UserName=") +
           url_query_value(userid) + QStringLiteral("&PassWord=") + url_query_value(enciphered) +
           QStringLiteral("&ClientVerID=") + url_query_value(g_currentversionid) +
           QStringLiteral("&LangSignID=") + url_query_value(g_currentlanguagever) +
           QStringLiteral("&ClientTimeZone=") + url_query_value(g_clienttimezoneid);
}

sr_logininfo parse_login_reply(const QString& reply) {
    QStringList pieces = string_compart(reply, QStringLiteral("&"));
    // The return below reads seven pieces by index, so a reply of two fields first gets five empty
    // ones.
    while (pieces.size() < 7)
        pieces.append(QStringLiteral(""));
    return {pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], pieces[5], pieces[6]};
}

bool announces_update(const sr_logininfo& reply) {
    if (reply.m_updateid.isEmpty() || reply.m_updateid == u"0")
        return false;
    const QUrl address(reply.m_updateurl);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == u"http" || scheme == u"https");
}

bool fits_settings_file(const sr_logininfo& reply) {
    return is_profile_value(reply.m_username) && is_profile_value(reply.m_loginid);
}
