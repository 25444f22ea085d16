/*
 * Opens local stream sockets by path and writes whole messages to them. Listening and connecting
 * share socket_at, which makes a socket only when the path fits the address, so a bad path leaves
 * nothing to close. After that point each failure closes the socket before -1 is returned.
 */
#include "platform/core/local_socket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

bool make_address(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // A path as long as the whole field is refused too, since one byte must stay for the ending
    // zero, which the clearing above has put there.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

int socket_at(const QByteArray& path, sockaddr_un& address, int flags) {
    return make_address(path, address) ? socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0)
                                       : -1;
}

} // namespace

int listen_local(const QByteArray& path) {
    sockaddr_un address;
    // Non-blocking, so that accepting returns at once when no connection is waiting.
    const int listening = socket_at(path, address, SOCK_NONBLOCK);
    if (listening < 0)
        return -1;
    // The name holds this process's id, so whatever is there is from an
    // ended process that had the same id.
    unlink(path.constData());
    // bind fails where the path already exists, so the unlink has to come first.
    if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening, SOMAXCONN) != 0) {
        close(listening);
        return -1;
    }
    return listening;
}

int connect_local(const QByteArray& path) {
    sockaddr_un address;
    const int connected = socket_at(path, address, 0);
    if (connected < 0)
        return -1;
    // A socket file left by an ended process still exists but has no listener, so connecting to it
    // fails and gives -1.
    if (connect(connected, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(connected);
        return -1;
    }
    return connected;
}

// Sends in a loop because one send may take just part of the bytes: of 10 bytes with 4 taken, the
// next round starts at 4 and offers 6. On false, part of the bytes may already have gone out.
bool write_all(int socket, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        // No SIGPIPE when the other side has gone: the write just fails.
        const ssize_t count = send(socket, bytes.constData() + written,
                                   std::size_t(bytes.size() - written), MSG_NOSIGNAL);
        // A signal interrupted the call before anything was sent, so the same bytes are offered
        // again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace platform
