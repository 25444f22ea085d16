#pragma once

#include <QString>

// The service's talk page of a lesson for the current user: the site's base
// address, "chat/Default.aspx", and the user's id, the password as the
// current-user record holds it and the lesson id as the query's "UserName",
// "PassWord" and "LessonID", each percent-encoded; an empty one leaves its
// key with nothing after the "=". The address carries the password, so it
// is never logged.
QString talk_page_address(const QString& m_lessonid);
