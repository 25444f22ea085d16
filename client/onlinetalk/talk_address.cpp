/*
 * Joins the site address, the current user's record and the lesson id; nothing is put before
 * "chat/", so g_webhttpaddr must end in a slash.
 */
#include "client/onlinetalk/talk_address.h"

#include "client/app/globals.h"
#include "client/app/string_tools.h"
#include "client/app/workpaths.h"

QString talk_page_address(const QString& m_lessonid) {
    return g_webhttpaddr + QStringLiteral("chat/Default.aspx?UserName=") +
           url_query_value(getcuruserinfo(QStringLiteral("id"))) + QStringLiteral("&PassWord=") +
           url_query_value(getcuruserinfo(QStringLiteral("pass"))) + QStringLiteral("&LessonID=") +
           url_query_value(m_lessonid);
}
