/*
 * Sets up a listening Unix socket in a temporary folder and never calls accept, so a client can
 * connect but waits in vain for an answer.
 */
#include "platform/testing/deaf_sound_server.h"

#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing_support {

DeafSoundServer::DeafSoundServer() : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = folder_.filePath(QStringLiteral("native")).toLocal8Bit();
    // At most one byte less than the field is copied into the zeroed struct, which keeps the path
    // terminated.
    std::memcpy(address.sun_path, path.constData(),
                std::min<std::size_t>(path.size(), sizeof address.sun_path - 1));
    // The first step that fails skips the rest and leaves listening() false.
    listening_ = socket_ >= 0 &&
                 ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(socket_, 16) == 0;
    address_ = "unix:" + path;
}

DeafSoundServer::~DeafSoundServer() {
    if (socket_ >= 0)
        ::close(socket_);
}

} // namespace testing_support
