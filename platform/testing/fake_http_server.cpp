/*
 * Answers HTTP GET requests from replies a test has set. One route matches all paths and leads to
 * State::answer, which records the request, waits out the delay and then looks up the reply. The
 * test's calls and the handlers share the replies, the record and the delay under one mutex.
 */
#include "platform/testing/fake_http_server.h"

#include "platform/testing/local_http_server.h"

#include <QUrl>
#include <QUrlQuery>
#include <condition_variable>
#include <map>
#include <mutex>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

struct ScriptedReply {
    QByteArray body;
    int status = 200;
    HeaderList headers;
};

QString from_std(const std::string& text) {
    return QString::fromStdString(text);
}

// Query values are parsed from the encoded target: "/a?x=1%202" gives x the value "1 2". Names go
// into maps, so a query name or header that is repeated keeps only its last value.
RecordedRequest record_of(const httplib::Request& request) {
    RecordedRequest recorded{from_std(request.method),
                             from_std(request.target),
                             {},
                             {},
                             std::chrono::steady_clock::now()};
    const QUrlQuery query(QUrl(recorded.target).query(QUrl::FullyEncoded));
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        recorded.query.insert(name, value);
    for (const auto& [name, value] : request.headers)
        recorded.headers.insert(from_std(name).toLower(), from_std(value));
    return recorded;
}

} // namespace

struct FakeHttpServer::State {
    testing_http::LocalHttpServer server;

    mutable std::mutex mutex;
    std::condition_variable released;
    bool stopping = false;
    std::chrono::milliseconds delay{0};
    std::map<QString, ScriptedReply> replies;
    std::vector<RecordedRequest> requests;

    void answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        // Recorded before the delay, so a test can see a request whose answer is still held back.
        requests.push_back(record_of(request));
        // The wait gives up the mutex, so other requests and the test's calls go on meanwhile.
        // Only the time running out or `stopping` ends it; a stray wake-up does not.
        released.wait_for(lock, delay, [this] { return stopping; });
        // Looked up after the wait, so a reply set during the delay still counts.
        const auto found = replies.find(from_std(request.path));
        if (found == replies.end()) {
            response.status = 404;
            return;
        }
        response.status = found->second.status;
        for (const auto& [name, value] : found->second.headers)
            response.set_header(name.toStdString(), value.toStdString());
        response.set_content(found->second.body.toStdString(), "text/plain; charset=utf-8");
    }
};

FakeHttpServer::FakeHttpServer() : state_(std::make_unique<State>()) {
    state_->server.routes().Get(
        ".*", [this](const httplib::Request& request, httplib::Response& response) {
            state_->answer(request, response);
        });
    state_->server.start();
}

FakeHttpServer::~FakeHttpServer() {
    {
        // Set under the mutex, so a handler about to wait either sees the flag or gets the
        // notification. Handlers are released before the server is stopped, so that none sits out
        // a long delay first.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->released.notify_all();
    state_->server.stop();
}

QString FakeHttpServer::host_and_port() const {
    return QString::fromStdString(state_->server.address());
}

QString FakeHttpServer::url(const QString& path) const {
    return QStringLiteral("http://") + host_and_port() + path;
}

void FakeHttpServer::reply(const QString& path, const QByteArray& body, int status,
                           const HeaderList& headers) {
    std::lock_guard lock(state_->mutex);
    // Replaces the whole earlier reply for this path, headers included.
    state_->replies[path] = {body, status, headers};
}

void FakeHttpServer::set_delay(std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    // A request already waiting keeps the delay it began with.
    state_->delay = delay;
}

std::vector<RecordedRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(state_->mutex);
    // A copy made under the lock, which the caller can read while more requests arrive.
    return state_->requests;
}

QString FakeHttpServer::absent_host_and_port() {
    // A port the system hands out to a socket that never listens, closed again.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0 in the zeroed address, which asks the system for a free one at bind;
    // getsockname then fills in the port chosen, in network byte order.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port));
}

} // namespace testing_support
