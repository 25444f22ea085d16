/*
 * Runs a loopback TCP server on one background thread. The thread polls a wake pipe, the listening
 * socket and the open connections, gathers each request's head, and replies only to paths
 * registered beforehand. Registered answers and noted paths are shared with the caller's thread
 * under a mutex, the connection counts are atomics, and the connection list belongs to the serving
 * thread alone.
 */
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
    // The zeroed address leaves the port at 0, which makes the system choose a free one;
    // getsockname then reads back which it was.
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
    // The thread runs only if the whole setup succeeded. The byte in the pipe ends its endless
    // poll, and the join comes before the closing because the thread still uses these descriptors.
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

void SilentServer::answer(const std::string& path, const std::string& body) {
    const std::lock_guard lock(mutex_);
    answers_[path] = body;
}

std::vector<std::string> SilentServer::requested() const {
    const std::lock_guard lock(mutex_);
    return requested_;
}

struct SilentServer::Connection {
    int fd = -1;
    std::string head; // the request as far as its head has come
    bool head_read = false;
};

// Notes the path of a request whose head has come whole, and answers it if
// told to.
bool SilentServer::read_request(Connection& connection) {
    if (connection.head_read || connection.head.find("\r\n\r\n") == std::string::npos)
        return false;
    connection.head_read = true;
    // For "GET /a?b=1 HTTP/1.1" the target starts at 4 and the search stops at the question mark
    // at 6, giving "/a".
    const std::size_t target = connection.head.find(' ') + 1;
    const std::string path =
        connection.head.substr(target, connection.head.find_first_of(" ?\r", target) - target);
    std::string reply;
    {
        const std::lock_guard lock(mutex_);
        requested_.push_back(path);
        const auto answer = answers_.find(path);
        if (answer == answers_.end())
            return false;
        // Copied into the reply under the lock, so that the send below runs without holding it.
        reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(answer->second.size()) +
                "\r\nConnection: close\r\n\r\n" + answer->second;
    }
    [[maybe_unused]] const ssize_t sent =
        ::send(connection.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    return true;
}

// Whatever a client sends is read and dropped, past the head of a request
// it answers; the end of its stream is the connection closed.
void SilentServer::serve() {
    std::vector<Connection> connections;
    for (;;) {
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Connection& connection : connections)
            watched.push_back({connection.fd, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0)
            continue;
        if (watched[0].revents != 0)
            break;
        std::vector<Connection> kept;
        for (std::size_t n = 0; n < connections.size(); ++n) {
            Connection& connection = connections[n];
            // Entries 0 and 1 are the pipe and the listener, so connection n sits at n + 2. New
            // connections are accepted after this loop, which keeps the two lists in step.
            if (watched[n + 2].revents != 0) {
                char bytes[4096];
                const ssize_t got = ::read(connection.fd, bytes, sizeof bytes);
                if (got > 0 && !connection.head_read)
                    connection.head.append(bytes, std::size_t(got));
                // Zero is the client's end of stream and a negative result an error; both drop the
                // connection, as does an answer just sent.
                if (got <= 0 || read_request(connection)) {
                    ::close(connection.fd);
                    --open_;
                    continue;
                }
            }
            kept.push_back(std::move(connection));
        }
        connections = std::move(kept);
        if (watched[1].revents & POLLIN) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                connections.push_back({fd, {}, false});
                ++accepted_;
                ++open_;
            }
        }
    }
    for (const Connection& connection : connections)
        ::close(connection.fd);
}

} // namespace testing_support
