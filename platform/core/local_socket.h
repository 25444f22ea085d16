#pragma once

#include <QByteArray>

// Unix local stream sockets named by a path, for the messages between
// programs. Every socket is closed on exec, so started programs inherit none.

namespace platform {

// A listening, non-blocking socket at `path`; a file left there by an ended
// process is replaced. -1 on failure.
int listen_local(const QByteArray& path);
// A blocking socket connected to the listener at `path`; -1 when none listens.
int connect_local(const QByteArray& path);
// Writes all of `bytes`; false when the other side is gone.
bool write_all(int socket, const QByteArray& bytes);

} // namespace platform
