#pragma once

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_http {

// One request as it reached a LocalHttpServer.
struct RecordedRequest {
    std::string method;
    std::string path;
    httplib::Params params;
    std::string range; // the Range header, empty when none

    std::string param(const std::string& key) const {
        const auto found = params.find(key);
        return found == params.end() ? std::string() : found->second;
    }
};

// An HTTP server on a local address (127.0.0.1 unless given) and a free
// port, for tests that stand in for a service, or for a foreign host beside
// it. Register routes on routes() before start(); it serves from its own
// threads until stop() or its end, and records every request.
class LocalHttpServer {
  public:
    explicit LocalHttpServer(std::string host = "127.0.0.1");
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& routes() { return server_; }
    void start();
    void stop();

    int port() const { return port_; }
    // "<host>:<port>", as a settings file names a host.
    std::string address() const;
    std::string url(std::string_view path) const;

    std::vector<RecordedRequest> requests() const;
    // For handlers that take their time: true once the server is going.
    bool stopping() const { return stopping_.load(); }

  private:
    const std::string host_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<RecordedRequest> requests_;
};

} // namespace testing_http
