// Another program flooding a port of 127.0.0.1 with connections that close
// at once: each of the given number of loops connects, sends the given bytes
// (in hex), closes and pauses for the given microseconds, over and over,
// until its standard input ends, or with "--until=<count>" until they have
// made that many together. It says "flooding" once every loop has made a
// connection, and at its end the number of connections made. With
// "--account=<uid>" it runs as that account (see other_account.h).
// Arguments: port, loops, pause, bytes, options. Exits with 1 when a loop
// could not connect.
#include "platform/testing/other_account.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 5)
        return 64;
    long until = 0;
    for (int at = 5; at < argc; ++at) {
        const std::string option = argv[at];
        if (!testing_support::switch_account(option) && option.rfind("--until=", 0) == 0)
            until = std::atol(option.c_str() + 8);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(std::atoi(argv[1])));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int loops = std::atoi(argv[2]);
    const int pause_us = std::atoi(argv[3]);
    const std::string hex = argv[4];
    std::string bytes;
    for (size_t at = 0; at + 1 < hex.size(); at += 2)
        bytes += char(std::stoi(hex.substr(at, 2), nullptr, 16));
    std::atomic<bool> stop = false;
    std::atomic<bool> failed = false;
    std::atomic<int> started = 0;
    std::atomic<long> made = 0;
    std::vector<std::thread> threads;
    for (int loop = 0; loop < loops; ++loop)
        threads.emplace_back([&] {
            for (bool first = true; first || !stop; first = false) {
                const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                // Refused or reset connections are part of a flood; only a
                // loop that cannot connect at all fails.
                const bool connected =
                    connection >= 0 && ::connect(connection, reinterpret_cast<sockaddr*>(&address),
                                                 sizeof address) == 0;
                if (connected) {
                    (void)::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                    if (++made == until)
                        stop = true;
                }
                if (connection >= 0)
                    ::close(connection);
                if (pause_us > 0)
                    ::usleep(useconds_t(pause_us));
                if (first) {
                    failed = failed || !connected;
                    ++started;
                }
            }
        });
    while (started < loops)
        std::this_thread::yield();
    std::puts(failed ? "could not connect" : "flooding");
    std::fflush(stdout);
    if (until == 0 || failed) {
        char ignored;
        while (!failed && ::read(0, &ignored, 1) > 0) {
        }
        stop = true;
    }
    for (std::thread& thread : threads)
        thread.join();
    std::printf("%ld\n", made.load());
    return failed ? 1 : 0;
}
