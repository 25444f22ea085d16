#include "platform/testing/silent_server.h"

#include <arpa/inet.h>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

SilentServer::SilentServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 64) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_CLOEXEC) != 0) {
        std::perror("silent server");
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

SilentServer::~SilentServer() {
    if (thread_.joinable()) {
        const char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
        thread_.join();
    }
    for (const int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
}

std::string SilentServer::address() const {
    return "127.0.0.1:" + std::to_string(port_);
}

// Whatever a client sends is read and dropped; the end of its stream is
// the connection closed.
void SilentServer::serve() {
    std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    for (;;) {
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents != 0)
            break;
        if (watched[1].revents & POLLIN) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                watched.push_back({connection, POLLIN, 0});
                ++accepted_;
                ++open_;
            }
        }
        for (std::size_t n = 2; n < watched.size();) {
            char bytes[4096];
            if (watched[n].revents != 0 && ::read(watched[n].fd, bytes, sizeof bytes) <= 0) {
                ::close(watched[n].fd);
                watched.erase(watched.begin() + std::ptrdiff_t(n));
                --open_;
                continue;
            }
            ++n;
        }
    }
    for (std::size_t n = 2; n < watched.size(); ++n)
        ::close(watched[n].fd);
}

} // namespace testing_support
