#pragma once

#include <QString>

// The folder where the programs of one user find each other's message
// sockets. Only the user may open it: anyone who can reach a socket can
// message the windows behind it.

namespace platform {

// Makes `path` a folder of the user's own (mode 0700) where it is missing and
// checks it: not a symbolic link, owned by the user, closed to others. The
// empty text when the folder cannot be used, with the reason in `problem`.
QString make_private_folder(const QString& path, QString* problem);

// The user's cache folder in the home ($XDG_CACHE_HOME or ~/.cache), ending
// in "/"; it may not exist yet.
QString user_cache_folder();

// "morivanta/" in $XDG_RUNTIME_DIR, or "morivanta-runtime/" in the user's
// cache folder without one; worked out once per process. Empty when it cannot
// be used, which is said once on the standard error.
QString program_message_folder();

} // namespace platform
