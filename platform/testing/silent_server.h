#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

// A server on 127.0.0.1 and a free port that takes every connection and
// never answers: a service stuck in its reply. It notices when a client
// closes a connection, so that a test can see that a program going away
// left none open.
class SilentServer {
  public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:<port>", as a settings file names a host.
    std::string address() const;
    // Connections taken so far.
    int accepted() const { return accepted_.load(); }
    // Connections taken and not closed by their client.
    int open() const { return open_.load(); }

  private:
    void serve();

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = -1;
    std::atomic<int> accepted_{0};
    std::atomic<int> open_{0};
    std::thread thread_;
};

} // namespace testing_support
