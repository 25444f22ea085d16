#pragma once

#include <QString>

// The installer's globals; empty until set.

// The application folder, ending in "/": every path of the installer is
// built on it.
extern QString& g_appdir;
// The user chosen on the wizard's first page, and that user's folder
// (g_appdir + "users/" + id + "/").
extern QString& g_selectuser;
extern QString& g_selectuserdir;
