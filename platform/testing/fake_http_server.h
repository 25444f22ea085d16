#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace testing_support {

// One request as the server received it.
struct RecordedRequest {
    QString method;
    QString target;                 // path and query as sent, still encoded
    QMap<QString, QString> query;   // decoded query values
    QMap<QString, QString> headers; // names in lower case
    std::chrono::steady_clock::time_point received;
};

using HeaderList = std::vector<std::pair<QString, QString>>;

// An HTTP server on 127.0.0.1 that a test starts, scripts and stops: it
// answers each path with a set reply (any other path with 404), records
// every request, and can be made slow. Lives as long as the object.
class FakeHttpServer {
  public:
    FakeHttpServer();
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // "127.0.0.1:<port>", the form the client's service address takes.
    QString host_and_port() const;
    // "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QString& path) const;

    // GET `path` (the query not counted) gets `body` with `status`.
    void reply(const QString& path, const QByteArray& body, int status = 200,
               const HeaderList& headers = {});
    // Every reply waits this long first, or until the server stops.
    void set_delay(std::chrono::milliseconds delay);
    std::vector<RecordedRequest> requests() const;

    // An address on 127.0.0.1 where nothing listens: a service that is absent.
    static QString absent_host_and_port();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace testing_support
