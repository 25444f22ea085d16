#pragma once

#include <QString>

// The remembered password lives in the desktop's secret store under the user
// id, never in the settings file. Where the desktop has no store, nothing new
// is remembered.

// The password remembered for `userid`, or the empty text. A password that
// an older client left in the settings file is taken from there; it moves to
// the store and leaves the file only once the store holds it, so without a
// store (or without a user id to keep it under) it stays where it was.
QString remembered_password(const QString& userid);

// After a successful login: keeps `password` for `userid` when `remember`,
// else forgets the one kept and the one an older client left. A password
// left by an older client goes only once the store holds the new one.
void remember_password(const QString& userid, const QString& password, bool remember);
