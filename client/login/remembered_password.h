#pragma once

#include <QString>

// The remembered password lives in the desktop's secret store under the user
// id, never in the settings file. Where the desktop has no store, nothing is
// remembered.

// The password remembered for `userid`, or the empty text. A password that
// an older client left in the settings file is taken once, moved to the
// store and cleared from the file.
QString remembered_password(const QString& userid);

// After a successful login: keeps `password` for `userid` when `remember`,
// else forgets the one kept.
void remember_password(const QString& userid, const QString& password, bool remember);
