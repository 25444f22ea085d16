// Another program that holds connections: it opens the given number to a
// port of 127.0.0.1, sends the given bytes (in hex) on each, says "held" and
// holds them until its standard input ends. With "--reopen" it opens a new
// one, with the same bytes, for each that the other side ends, and at its
// end says how many it opened so. With "--account=<uid>" it runs as that
// account (see other_account.h).
// Arguments: port, count, bytes, options. Exits with 1 when it could not
// connect.
#include "platform/testing/other_account.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

sockaddr_in address{};
std::string bytes;

// A connection that has sent the bytes, unless the other side ended it at
// once; -1 when none could be made.
int held_connection() {
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    if (connection < 0)
        return -1;
    if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(connection);
        return -1;
    }
    if (!bytes.empty())
        (void)::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return connection;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return 64;
    bool reopen = false;
    for (int at = 4; at < argc; ++at)
        if (!testing_support::switch_account(argv[at]))
            reopen = reopen || std::string(argv[at]) == "--reopen";
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(std::atoi(argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string hex = argv[3];
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += char(std::stoi(hex.substr(at, 2), nullptr, 16));
    // Standard input first, then the connections.
    std::vector<pollfd> watched{{0, POLLIN, 0}};
    for (int made = 0; made < std::atoi(argv[2]); ++made) {
        const int connection = held_connection();
        if (connection < 0)
            return 1;
        watched.push_back({connection, POLLIN, 0});
    }
    std::puts("held");
    std::fflush(stdout);
    long reopened = 0;
    char got[512];
    // Held without reopening, the connections are not watched.
    const size_t watching = reopen ? watched.size() : 1;
    while (::poll(watched.data(), watching, -1) >= 0) {
        if (watched.front().revents != 0 && ::read(0, got, sizeof got) <= 0)
            break;
        for (size_t at = 1; at < watching; ++at) {
            pollfd* const held = &watched[at];
            if (held->revents == 0)
                continue;
            const ssize_t received = ::recv(held->fd, got, sizeof got, MSG_DONTWAIT);
            if (received > 0 || (received < 0 && errno == EAGAIN))
                continue;
            ::close(held->fd);
            held->fd = held_connection();
            ++reopened;
        }
    }
    if (reopen)
        std::printf("%ld\n", reopened);
    return 0;
}
