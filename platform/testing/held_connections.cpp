// Another program that holds connections: it opens the given number to a
// port of 127.0.0.1, sends the given bytes (in hex) on each, says "held" and
// holds them until its standard input ends.
// Arguments: port, count, bytes. Exits with 1 when it could not connect.
#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4)
        return 64;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(std::atoi(argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string hex = argv[3];
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += char(std::stoi(hex.substr(at, 2), nullptr, 16));
    std::vector<int> held;
    for (int made = 0; made < std::atoi(argv[2]); ++made) {
        const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
        if (connection < 0 ||
            ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return 1;
        if (!bytes.empty() && ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0)
            return 1;
        held.push_back(connection);
    }
    std::puts("held");
    std::fflush(stdout);
    char ignored;
    while (::read(0, &ignored, 1) > 0) {
    }
    return 0;
}
