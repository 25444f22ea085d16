#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A server on 127.0.0.1 and a free port that takes every connection and
// never answers: a service stuck in its reply. It notices when a client
// closes a connection, so that a test can see that a program going away
// left none open. A page it is told to answer gets its reply at once, so
// that a program gets as far as the request that sticks.
class SilentServer {
  public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    // "127.0.0.1:<port>", as a settings file names a host.
    std::string address() const;
    // A request for `path` (the query not counted) gets `body` with status
    // 200, and the server closes the connection.
    void answer(const std::string& path, const std::string& body);
    // Connections taken so far.
    int accepted() const { return accepted_.load(); }
    // Connections taken and not closed by their client, answered ones aside.
    int open() const { return open_.load(); }
    // The paths of the requests read so far, in order.
    std::vector<std::string> requested() const;

  private:
    struct Connection;
    void serve();
    // Whether `connection` has been answered and closed.
    bool read_request(Connection& connection);

    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = -1;
    std::atomic<int> accepted_{0};
    std::atomic<int> open_{0};
    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> requested_;
    std::thread thread_;
};

} // namespace testing_support
