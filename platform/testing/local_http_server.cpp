/*
 * Serves the registered routes from a background thread and keeps a copy of each request before
 * its handler runs. start() binds first, so port_ is set before the listening thread exists.
 * Server threads append to requests_ while a test may be reading it, so both sides hold mutex_.
 */
#include "platform/testing/local_http_server.h"

#include "platform/testing/growing_thread_pool.h"

#include <stdexcept>

namespace testing_http {

namespace {

constexpr int worker_threads = 64;

} // namespace

LocalHttpServer::LocalHttpServer(std::string host) : host_(std::move(host)) {
    server_.new_task_queue = [] { return new GrowingThreadPool(worker_threads); };
    server_.set_keep_alive_timeout(1);
    server_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        std::lock_guard lock(mutex_);
        requests_.push_back(
            {request.method, request.path, request.params, request.get_header_value("Range")});
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

LocalHttpServer::~LocalHttpServer() {
    stop();
}

void LocalHttpServer::start() {
    port_ = server_.bind_to_any_port(host_);
    if (port_ <= 0)
        throw std::runtime_error("no free port on " + host_);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop() made before the server runs could pass unnoticed and leave the join waiting.
    while (!server_.is_running())
        std::this_thread::yield();
}

void LocalHttpServer::stop() {
    // Set before the join, which waits for handlers still running: one that polls stopping() can
    // then return early.
    stopping_ = true;
    if (thread_.joinable()) {
        server_.stop();
        thread_.join();
    }
}

std::string LocalHttpServer::address() const {
    return host_ + ":" + std::to_string(port_);
}

std::string LocalHttpServer::url(std::string_view path) const {
    return "http://" + address() + std::string(path);
}

std::vector<RecordedRequest> LocalHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

} // namespace testing_http
