#pragma once

#include "client/app/records.h"

#include <QString>

// The address of the service's login check for this user id and enciphered
// password, with the client's version, language and time zone. Each value
// is percent-encoded; ids and enciphered passwords of letters, digits and
// "-" stand as they are.
QString login_request_address(const QString& userid, const QString& enciphered);

// The service's reply to the login check: its fields, in the order of
// sr_logininfo, separated by "&"; missing fields are empty and any beyond the
// seventh are ignored.
sr_logininfo parse_login_reply(const QString& reply);

// Whether the reply announces an update that can be fetched: an update id
// other than "" and "0", and an http or https address.
bool announces_update(const sr_logininfo& reply);

// Whether the user's settings file can hold what the login stores of the
// reply: the display name and the login id.
bool fits_settings_file(const sr_logininfo& reply);
