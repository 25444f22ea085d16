#pragma once

#include <QString>

// The service's user message page for the current user, of the type "down"
// (lesson downloads) or "vouchres" (recommended resources). The user id and
// the enciphered password are percent-encoded, so no character of theirs can
// change the query. The address holds the password: never log it.
QString user_message_page(const QString& type);
