#include "platform/web/network_gate.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/gate_flood.h"
#include "platform/testing/tls_hello.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <array>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int wait_ms = 5000;

QByteArray socks_message(std::initializer_list<char> list) {
    return QByteArray(list.begin(), qsizetype(list.size()));
}

// The gate serves from its own thread, so the test's side may wait on its
// sockets.
class NetworkGateTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(service_.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(near_.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(far_.listen(QHostAddress("127.0.0.2"), service_.serverPort()));
        make_gate({});
    }

    // The rule allows the service's port, or `port` when given.
    void make_gate(const platform::NetworkGateLimits& limits, quint16 port = 0,
                   platform::NetworkGate::Look look = platform::sockets_held_here) {
        gate_.reset();
        gate_ = std::make_unique<platform::NetworkGate>(
            [this, port = int(port ? port : service_.serverPort())](const QString& host,
                                                                    int asked) {
                if (asking_)
                    asking_(asked);
                if (host != u"127.0.0.1" || asked != port)
                    return platform::GateAllows::nothing;
                return tls_ ? platform::GateAllows::tls : platform::GateAllows::http;
            },
            limits, std::move(look));
        ASSERT_NE(gate_->port(), 0);
    }

    QByteArray to_service(quint16 port = 0) const {
        return connect_request(1, socks_message({127, 0, 0, 1}),
                               port ? port : service_.serverPort());
    }

    // What another program's connections send: a greeting and a request
    // for the service, in hex.
    QString asked_in_hex() const {
        return QString::fromLatin1((socks_message({5, 1, 0}) + to_service()).toHex());
    }

    // Another program flooding the gate with connections that close as soon
    // as they have asked for the service, four loops without a pause, until
    // its input is closed or it has made `until` of them.
    void start_flood(QProcess& other, int until = 0) const {
        QStringList arguments{QString::number(gate_->port()), "4", "0", asked_in_hex()};
        if (until > 0)
            arguments << QStringLiteral("--until=%1").arg(until);
        other.start(CONNECTION_FLOOD_PROGRAM, arguments);
        ASSERT_TRUE(other.waitForReadyRead(wait_ms));
        ASSERT_EQ(other.readLine(), "flooding\n");
    }

    // A connection to the service through the gate that has sent its first
    // bytes, and the service's end of it.
    QTcpSocket* relay(QTcpSocket& engine, const QByteArray& first = "GET / HTTP/1.1\r\n\r\n") {
        EXPECT_EQ(ask(engine, to_service()).left(2), QByteArray("\x05\x00", 2));
        engine.write(first);
        engine.waitForBytesWritten(wait_ms);
        EXPECT_TRUE(service_.waitForNewConnection(wait_ms));
        return service_.nextPendingConnection();
    }

    // A SOCKS5 request to connect to the target, as the engine sends it.
    static QByteArray connect_request(char type, const QByteArray& address, quint16 port) {
        QByteArray request = socks_message({5, 1, 0, type});
        if (type == 3)
            request += char(address.size());
        return request + address + char(port >> 8) + char(port & 0xff);
    }

    static QByteArray read(QTcpSocket& socket, qsizetype size) {
        QByteArray got;
        while (got.size() < size &&
               (socket.bytesAvailable() > 0 || socket.waitForReadyRead(wait_ms)))
            got += socket.read(size - got.size());
        return got;
    }

    // Greets the gate, sends the request and gives back the gate's reply.
    QByteArray ask(QTcpSocket& engine, const QByteArray& request) {
        engine.connectToHost(QHostAddress::LocalHost, gate_->port());
        EXPECT_TRUE(engine.waitForConnected(wait_ms));
        engine.write(socks_message({5, 1, 0}));
        EXPECT_EQ(read(engine, 2), QByteArray("\x05\x00", 2));
        engine.write(request);
        return read(engine, 10);
    }

    // The gate's one thread has done all it does for the connections before
    // once it has greeted a later one.
    void gate_greets_another() {
        QTcpSocket later;
        later.connectToHost(QHostAddress::LocalHost, gate_->port());
        EXPECT_TRUE(later.waitForConnected(wait_ms));
        later.write(socks_message({5, 1, 0}));
        EXPECT_EQ(read(later, 2), QByteArray("\x05\x00", 2));
    }

    static bool ended(QTcpSocket& socket) {
        return socket.state() == QAbstractSocket::UnconnectedState ||
               socket.waitForDisconnected(wait_ms);
    }

    QTcpServer service_;
    QTcpServer near_;
    QTcpServer far_;
    // Whether the service is reached over TLS; read on the gate's thread.
    std::atomic<bool> tls_ = false;
    // Runs on the gate's thread as a connection asks for a port; set before
    // the gate is made.
    std::function<void(int)> asking_;
    std::unique_ptr<platform::NetworkGate> gate_;
};

TEST_F(NetworkGateTest, RelaysBothWaysToTheHostItAllows) {
    QTcpSocket engine;
    QTcpSocket* served = relay(engine);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(read(*served, 18), "GET / HTTP/1.1\r\n\r\n");
    served->write("HTTP/1.1 200 OK\r\n\r\n");
    served->waitForBytesWritten(wait_ms);
    served->disconnectFromHost();
    EXPECT_EQ(read(engine, 19), "HTTP/1.1 200 OK\r\n\r\n");
    EXPECT_TRUE(ended(engine));
}

// Each refused request gets its reply code and the connection ends; no
// listener sees a connection, and no name is looked up.
TEST_F(NetworkGateTest, RefusesEveryOtherTargetBeforeAnythingLeaves) {
    const quint16 port = service_.serverPort();
    const QByteArray port_bytes = socks_message({char(port >> 8), char(port & 0xff)});
    const struct {
        const char* name;
        QByteArray request;
        char code;
    } rows[] = {
        {"another port of the host",
         connect_request(1, socks_message({127, 0, 0, 1}), near_.serverPort()), 2},
        {"another host", connect_request(1, socks_message({127, 0, 0, 2}), port), 2},
        {"a name carrying data", connect_request(3, "c2VjcmV0.example", port), 2},
        {"IPv6 loopback", connect_request(4, QByteArray(15, 0) + char(1), port), 2},
        {"a bind request", socks_message({5, 2, 0, 1, 127, 0, 0, 1}) + port_bytes, 7},
        {"an unknown address type", socks_message({5, 1, 0, 9, 0, 0}), 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTcpSocket engine;
        const QByteArray reply = ask(engine, row.request);
        ASSERT_EQ(reply.size(), 10);
        EXPECT_EQ(reply.at(1), row.code);
        EXPECT_TRUE(ended(engine));
    }
    // The gate has decided once it ends the engine's connection.
    EXPECT_FALSE(service_.waitForNewConnection(0));
    EXPECT_FALSE(near_.waitForNewConnection(0));
    EXPECT_FALSE(far_.waitForNewConnection(0));
}

TEST_F(NetworkGateTest, EndsAConnectionThatSpeaksAnythingElse) {
    QTcpSocket engine;
    engine.connectToHost(QHostAddress::LocalHost, gate_->port());
    ASSERT_TRUE(engine.waitForConnected(wait_ms));
    engine.write("CONNECT 127.0.0.1:80 HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(engine.waitForDisconnected(wait_ms));
    EXPECT_TRUE(engine.readAll().isEmpty());
}

// The service hears of a connection only once its first bytes start a web
// request of its kind; a peer connection's TURN or STUN, or its TLS (real or
// pretended) to a plain HTTP service, ends before it.
TEST_F(NetworkGateTest, ReachesTheHostItAllowsOnlyWithAWebRequestOfItsKind) {
    const QByteArray tls = testing_support::tls_hello({"http/1.1"});
    const QByteArray http = "POST /lesson HTTP/1.1\r\n";
    const struct {
        const char* name;
        bool service_tls;
        QByteArray first;
        bool reaches;
    } rows[] = {
        {"HTTP", false, http, true},
        {"TLS to an HTTPS service", true, tls, true},
        {"TLS to an HTTP service", false, tls, false},
        {"HTTP to an HTTPS service", true, http, false},
        {"TURN", false, QByteArray::fromHex("000300102112a442") + "the learner", false},
        {"STUN", false, QByteArray::fromHex("000100002112a442"), false},
        {"pretended TLS", true, QByteArray::fromHex("80460103010000"), false},
        {"TLS offering no HTTP", true, testing_support::tls_hello({}), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tls_ = row.service_tls;
        QTcpSocket engine;
        EXPECT_EQ(ask(engine, to_service()).left(2), QByteArray("\x05\x00", 2));
        gate_greets_another();
        EXPECT_FALSE(service_.waitForNewConnection(0)) << "before the first bytes";
        engine.write(row.first);
        engine.waitForBytesWritten(wait_ms);
        if (row.reaches) {
            ASSERT_TRUE(service_.waitForNewConnection(wait_ms));
            EXPECT_EQ(read(*service_.nextPendingConnection(), row.first.size()), row.first);
        } else {
            // The gate has decided once it ends the engine's connection.
            EXPECT_TRUE(ended(engine));
            EXPECT_FALSE(service_.waitForNewConnection(0));
        }
    }
}

// A side that never reads stops the other from sending more than a little:
// the gate stops reading while it holds what the reader has not taken.
TEST_F(NetworkGateTest, HoldsLittleForAReaderThatNeverReads) {
    constexpr qint64 offered = 128 << 20;
    const QByteArray chunk(1 << 20, 'x');
    for (const bool engine_reads : {false, true}) {
        SCOPED_TRACE(engine_reads ? "the service never reads" : "the engine never reads");
        QTcpSocket engine;
        QTcpSocket* served = relay(engine);
        ASSERT_NE(served, nullptr);
        QTcpSocket& writer = engine_reads ? engine : *served;
        qint64 written = 0;
        while (written < offered) {
            if (writer.bytesToWrite() < chunk.size()) {
                writer.write(chunk);
                written += chunk.size();
            }
            if (!writer.waitForBytesWritten(300))
                break;
        }
        EXPECT_LT(written - writer.bytesToWrite(), offered / 4);
    }
}

// A flood of idle connections takes no more of the gate's descriptors than
// its limit, and each ends once its greeting is overdue; the gate then
// serves again.
TEST_F(NetworkGateTest, AFloodOfIdleConnectionsTakesNoMoreThanTheLimit) {
    make_gate({.connections = 8, .head_ms = 1000});
    const auto descriptors = [] { return QDir("/proc/self/fd").count(); };
    const auto before = descriptors();
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    for (int made = 0; made < 40; ++made) {
        flood.push_back(std::make_unique<QTcpSocket>());
        flood.back()->connectToHost(QHostAddress::LocalHost, gate_->port());
        ASSERT_TRUE(flood.back()->waitForConnected(wait_ms));
    }
    // Each connection over the limit has taken the place of an earlier one.
    EXPECT_TRUE(testing_support::wait_for([&] {
        return std::count_if(flood.begin(), flood.end(), [](const auto& socket) {
                   return socket->state() == QAbstractSocket::UnconnectedState;
               }) >= 40 - 8;
    }));
    EXPECT_LE(descriptors() - before, 40 + 8 + 4);
    EXPECT_TRUE(ended(*flood.front())) << "the greeting is overdue";
    flood.clear();
    QTcpSocket engine;
    EXPECT_NE(relay(engine), nullptr);
}

// With no descriptor left the gate cannot accept a connection (a flood of
// another program's may use them up); it takes the connection once
// descriptors are free again.
TEST_F(NetworkGateTest, AcceptsAgainAfterAnAcceptFailed) {
#ifdef MORIVANTA_SANITIZED
    GTEST_SKIP() << "the sanitizers' runtimes open files of their own to check memory, so they "
                    "cannot run while every descriptor is taken";
#endif
    // The gate's thread has made what it needs to serve before descriptors
    // run out.
    QTcpSocket first;
    ASSERT_EQ(ask(first, to_service()).left(2), QByteArray("\x05\x00", 2));
    // The test's own end is made first, so that connecting needs no
    // descriptor while none is left.
    const int own_end = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(own_end, 0);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    int highest = 0;
    for (const QString& name : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System))
        highest = std::max(highest, name.toInt());
    rlimit lowered = limit;
    lowered.rlim_cur = rlim_t(highest) + 1;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> taken;
    for (int descriptor; (descriptor = ::open("/dev/null", O_RDONLY)) >= 0;)
        taken.push_back(descriptor);
    sockaddr_in gate_address{};
    gate_address.sin_family = AF_INET;
    gate_address.sin_port = htons(gate_->port());
    gate_address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(own_end, reinterpret_cast<const sockaddr*>(&gate_address),
                                     sizeof gate_address) == 0;
    testing_support::wait(300);
    for (const int descriptor : taken)
        ::close(descriptor);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    QTcpSocket engine;
    ASSERT_TRUE(engine.setSocketDescriptor(own_end));
    ASSERT_TRUE(connected);
    engine.write(socks_message({5, 1, 0}));
    EXPECT_EQ(read(engine, 2), QByteArray("\x05\x00", 2));
}

TEST_F(NetworkGateTest, EndsARelayThatPassesNothingForItsTime) {
    make_gate({.idle_ms = 300});
    QTcpSocket engine;
    QTcpSocket* served = relay(engine);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(read(*served, 18), "GET / HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(ended(engine));
    EXPECT_TRUE(ended(*served));
}

// However slowly its bytes come, a relay ends when its request head has not
// reached the service in time: an HTTP head without its blank line, a TLS
// hello the service has not answered.
TEST_F(NetworkGateTest, EndsARelayWhoseHeadIsNotSentInTime) {
    make_gate({.head_ms = 300});
    const QByteArray hello = testing_support::tls_hello({"http/1.1"});
    const struct {
        const char* name;
        bool service_tls;
        QByteArray first;
        QByteArray dripped;
        bool service_answers;
        bool ends;
    } rows[] = {
        {"an HTTP head never ended", false, "GET / HTTP/1.1\r\n", "X-A: b\r\n", false, true},
        {"an HTTP head ended", false, "GET / HTTP/1.1\r\nHost: a\r\n\r\n", "", false, false},
        {"an HTTP head ended across writes", false, "GET / HTTP/1.1\r\nHost: a\r\n\r", "\n", false,
         false},
        {"a TLS hello unanswered", true, hello, "x", false, true},
        {"a TLS hello answered", true, hello, "", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        tls_ = row.service_tls;
        QTcpSocket engine;
        QTcpSocket* served = relay(engine, row.first);
        ASSERT_NE(served, nullptr);
        if (row.service_answers) {
            served->write("answer");
            served->waitForBytesWritten(wait_ms);
        }
        QElapsedTimer waited;
        waited.start();
        while (engine.state() == QAbstractSocket::ConnectedState && waited.elapsed() < 900) {
            if (!row.dripped.isEmpty())
                engine.write(row.dripped);
            engine.waitForDisconnected(100);
        }
        EXPECT_EQ(engine.state() != QAbstractSocket::ConnectedState, row.ends);
    }
}

// A service too busy to take a connection yet: its queue of connections
// waiting to be taken is full, so the system drops every new try to
// connect, and tries again a second later, until `make_room`.
class BusyService {
  public:
    BusyService() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // A queue of one is full with two connections in it.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        for (auto& filler : fillers_) {
            filler.connectToHost(QHostAddress::LocalHost, port_);
            filler.waitForConnected(wait_ms);
        }
    }
    ~BusyService() {
        for (const int descriptor : taken_)
            ::close(descriptor);
        ::close(listener_);
    }
    BusyService(const BusyService&) = delete;
    BusyService& operator=(const BusyService&) = delete;

    quint16 port() const { return port_; }
    bool full() const {
        return std::all_of(fillers_.begin(), fillers_.end(), [](const QTcpSocket& filler) {
            return filler.state() == QAbstractSocket::ConnectedState;
        });
    }

    void make_room() {
        for (size_t taken = 0; taken < fillers_.size(); ++taken)
            if (const int descriptor = accept(0); descriptor >= 0)
                taken_.push_back(descriptor);
    }

    // The next connection taken within `ms`, as a socket of the test's.
    std::unique_ptr<QTcpSocket> take(int ms) {
        const int descriptor = accept(ms);
        if (descriptor < 0)
            return nullptr;
        auto socket = std::make_unique<QTcpSocket>();
        socket->setSocketDescriptor(descriptor);
        return socket;
    }

  private:
    int accept(int ms) const {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, ms) != 1)
            return -1;
        return ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    }

    int listener_ = -1;
    quint16 port_ = 0;
    std::array<QTcpSocket, 2> fillers_;
    std::vector<int> taken_;
};

// The time for a request's head is the engine's own: the gate waits for a
// service too busy to take the connection as long as the engine would
// without it, and relays the request once the service takes it.
TEST_F(NetworkGateTest, WaitsForAServiceTooBusyToTakeTheConnection) {
    BusyService busy;
    ASSERT_TRUE(busy.full());
    make_gate({.head_ms = 300}, busy.port());
    QTcpSocket engine;
    ASSERT_EQ(ask(engine, to_service(busy.port())).left(2), QByteArray("\x05\x00", 2));
    engine.write("GET / HTTP/1.1\r\n\r\n");
    EXPECT_FALSE(engine.waitForDisconnected(600)) << "ended while the service was busy";
    busy.make_room();
    const std::unique_ptr<QTcpSocket> served = busy.take(wait_ms);
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(read(*served, 18), "GET / HTTP/1.1\r\n\r\n");
    served->write("HTTP/1.1 200 OK\r\n\r\n");
    served->waitForBytesWritten(wait_ms);
    EXPECT_EQ(read(engine, 19), "HTTP/1.1 200 OK\r\n\r\n");
}

// A connection over the limit takes the place of the one that has passed
// nothing the longest, rather than wait for it to end.
TEST_F(NetworkGateTest, AConnectionOverTheLimitTakesTheIdlestPlace) {
    make_gate({.connections = 4});
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int made = 0; made < 4; ++made) {
        held.push_back(std::make_unique<QTcpSocket>());
        ASSERT_NE(relay(*held.back()), nullptr);
    }
    held.back()->write("GET /again HTTP/1.1\r\n\r\n");
    held.back()->waitForBytesWritten(wait_ms);
    QTcpSocket engine;
    EXPECT_NE(relay(engine), nullptr);
    EXPECT_TRUE(ended(*held.front()));
    // The gate made its room before it relayed the engine's request.
    for (size_t at = 1; at < held.size(); ++at)
        EXPECT_FALSE(held[at]->waitForDisconnected(0)) << at;
}

// Another program holding more connections than the gate allows at once,
// each stopped inside its TLS hello, takes no place of this process's own.
TEST_F(NetworkGateTest, AnotherProgramsConnectionsHoldNoneOfOurOwnOut) {
    make_gate({.connections = 8});
    tls_ = true;
    const QByteArray held = socks_message({5, 1, 0}) + to_service() + socks_message({0x16, 3, 1});
    QProcess other;
    other.start(HELD_CONNECTIONS_PROGRAM,
                {QString::number(gate_->port()), "64", QString::fromLatin1(held.toHex())});
    ASSERT_TRUE(other.waitForReadyRead(wait_ms));
    EXPECT_EQ(other.readAll(), "held\n");
    const QByteArray hello = testing_support::tls_hello({"http/1.1"});
    std::vector<std::unique_ptr<QTcpSocket>> own(8);
    for (auto& engine : own) {
        engine = std::make_unique<QTcpSocket>();
        QTcpSocket* served = relay(*engine, hello);
        ASSERT_NE(served, nullptr);
        EXPECT_EQ(read(*served, hello.size()), hello);
    }
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(wait_ms));
}

// A gate stops at once, also while another program floods it: left running
// past its bound, its thread would still be accepting when the process ends.
TEST_F(NetworkGateTest, StopsWithinItsBoundWhileAnotherProgramFloodsIt) {
    QProcess other;
    ASSERT_NO_FATAL_FAILURE(start_flood(other));
    QElapsedTimer stopping;
    stopping.start();
    gate_.reset();
    EXPECT_LT(stopping.elapsed(), 5000) << "the gate waited out its bound";
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(wait_ms));
}

// Another program's connections that close as soon as they have asked for
// the service, before the gate can tell whose they are, end none of this
// process's relays, however many come.
TEST_F(NetworkGateTest, AFloodOfConnectionsClosedAtOnceEndsNoneOfOurOwn) {
    // The relays and, later, one more connection of this process's own.
    make_gate({.connections = 5});
    std::vector<std::unique_ptr<QTcpSocket>> own(4);
    std::vector<QTcpSocket*> served;
    for (auto& engine : own) {
        engine = std::make_unique<QTcpSocket>();
        served.push_back(relay(*engine));
        ASSERT_NE(served.back(), nullptr);
    }
    QProcess other;
    ASSERT_NO_FATAL_FAILURE(start_flood(other, 2000));
    ASSERT_TRUE(other.waitForFinished(wait_ms));
    EXPECT_GE(other.readAll().trimmed().toInt(), 2000) << "connections made";
    // The gate takes connections in the order they came, so it has dealt
    // with the whole flood once it answers one made after it.
    QTcpSocket after;
    after.connectToHost(QHostAddress::LocalHost, gate_->port());
    ASSERT_TRUE(after.waitForConnected(wait_ms));
    after.write(socks_message({5, 1, 0}));
    ASSERT_EQ(read(after, 2), QByteArray("\x05\x00", 2));
    const QByteArray again = "GET /still HTTP/1.1\r\n\r\n";
    for (size_t at = 0; at < own.size(); ++at) {
        SCOPED_TRACE(at);
        own[at]->write(again);
        own[at]->flush();
        EXPECT_EQ(read(*served[at], 18 + again.size()), "GET / HTTP/1.1\r\n\r\n" + again);
        served[at]->write("HTTP/1.1 200 OK\r\n\r\n");
        served[at]->flush();
        EXPECT_EQ(read(*own[at], 19), "HTTP/1.1 200 OK\r\n\r\n");
    }
}

// How many connections wait in the queue of the listener on 127.0.0.1:`port`,
// as the system's table of connections says.
int queued_at(quint16 port) {
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray listener =
        "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Local address, state (0A: listening), then the queues.
        if (fields.size() > 4 && fields[1] == listener && fields[3] == "0A")
            return fields[4].mid(fields[4].indexOf(':') + 1).toInt(nullptr, 16);
    }
    return -1;
}

// The gate takes at most a batch of connections from its queue before it
// serves this process's relays that are ready: with another program's
// connections waiting in the queue, each relay's request is dealt with while
// nearly all of them still wait there.
TEST_F(NetworkGateTest, TakesABatchOfConnectionsBeforeServingTheRelaysThatAreReady) {
    constexpr int waiting = 2000;
    const quint16 holds = near_.serverPort();
    std::promise<void> held;
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    std::mutex recording;
    std::vector<int> queued;
    std::atomic<quint16> gate_port{0};
    asking_ = [&](int port) {
        if (port == holds) {
            held.set_value();
            release.wait();
            return;
        }
        const int left = queued_at(gate_port);
        const std::lock_guard lock(recording);
        queued.push_back(left);
    };
    make_gate({});
    gate_port = gate_->port();
    // However the test ends, the gate's thread goes on and the gate ends
    // before what its rule reaches.
    bool let_go = false;
    const auto ending = qScopeGuard([&] {
        if (!let_go)
            released.set_value();
        gate_.reset();
    });
    // Relays that have greeted the gate; their requests come later.
    std::vector<std::unique_ptr<QTcpSocket>> own(3);
    for (auto& engine : own) {
        engine = std::make_unique<QTcpSocket>();
        engine->connectToHost(QHostAddress::LocalHost, gate_->port());
        ASSERT_TRUE(engine->waitForConnected(wait_ms));
        engine->write(socks_message({5, 1, 0}));
        ASSERT_EQ(read(*engine, 2), QByteArray("\x05\x00", 2));
    }
    // The gate's thread waits in the rule while the queue fills.
    QTcpSocket holding;
    holding.connectToHost(QHostAddress::LocalHost, gate_->port());
    ASSERT_TRUE(holding.waitForConnected(wait_ms));
    holding.write(socks_message({5, 1, 0}) + to_service(holds));
    ASSERT_TRUE(holding.waitForBytesWritten(wait_ms));
    ASSERT_EQ(held.get_future().wait_for(std::chrono::milliseconds(wait_ms)),
              std::future_status::ready);
    QProcess other;
    other.start(HELD_CONNECTIONS_PROGRAM,
                {QString::number(gate_->port()), QString::number(waiting), ""});
    EXPECT_TRUE(other.waitForReadyRead(wait_ms));
    EXPECT_EQ(other.readAll(), "held\n");
    EXPECT_EQ(queued_at(gate_->port()), waiting);
    for (auto& engine : own) {
        engine->write(to_service());
        ASSERT_TRUE(engine->waitForBytesWritten(wait_ms));
    }
    released.set_value();
    let_go = true;

    for (auto& engine : own)
        EXPECT_EQ(read(*engine, 10).left(2), QByteArray("\x05\x00", 2));
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(wait_ms));
    gate_.reset();
    ASSERT_EQ(queued.size(), own.size());
    for (const int left : queued)
        EXPECT_GT(left, waiting / 2) << "connections left in the queue";
}

// Telling whose the connections of a batch are looks over this process's
// descriptors once for the whole batch: a look for each connection, a
// hundred descriptors and more beside the engine, made floods of some
// hundreds of connections a second stall every page.
TEST_F(NetworkGateTest, TellsABatchOfConnectionsWithOneLookOverTheDescriptors) {
    std::promise<void> held;
    std::promise<void> released;
    std::shared_future<void> release = released.get_future().share();
    std::atomic<int> looks = 0;
    // The first look holds the gate's thread while the batch queues.
    make_gate({}, 0, [&] {
        if (looks++ == 0) {
            held.set_value();
            release.wait();
        }
        return platform::sockets_held_here();
    });
    bool let_go = false;
    const auto ending = qScopeGuard([&] {
        if (!let_go)
            released.set_value();
        gate_.reset();
    });
    QTcpSocket holding;
    holding.connectToHost(QHostAddress::LocalHost, gate_->port());
    ASSERT_TRUE(holding.waitForConnected(wait_ms));
    ASSERT_EQ(held.get_future().wait_for(std::chrono::milliseconds(wait_ms)),
              std::future_status::ready);
    std::vector<std::unique_ptr<QTcpSocket>> batch(64);
    for (auto& engine : batch) {
        engine = std::make_unique<QTcpSocket>();
        engine->connectToHost(QHostAddress::LocalHost, gate_->port());
        ASSERT_TRUE(engine->waitForConnected(wait_ms));
    }
    released.set_value();
    let_go = true;

    // The batch's look, the later connection's, and a few more should a
    // connection reach the queue only after its batch was taken.
    gate_greets_another();
    EXPECT_LT(looks - 1, 8) << "looks for " << batch.size() << " connections and a later one";
    for (auto& engine : batch) {
        engine->write(socks_message({5, 1, 0}));
        EXPECT_EQ(read(*engine, 2), QByteArray("\x05\x00", 2)) << "served";
    }
}

// Another program that keeps the gate's queue of connections from ever
// running empty, by reopening each connection the gate ends or by making
// and closing them without a pause, holds up neither this process's relays
// nor a connection it makes meanwhile.
TEST_F(NetworkGateTest, AnotherProgramsFloodHoldsUpNoneOfOurRelays) {
    const std::vector<testing_support::GateFlood> rows =
        testing_support::gate_floods(HELD_CONNECTIONS_PROGRAM, CONNECTION_FLOOD_PROGRAM);
    // The gate shares its process with the engine, which holds a few hundred
    // descriptors.
    std::vector<QFile> engines_files(256);
    for (QFile& file : engines_files) {
        file.setFileName(QStringLiteral("/dev/null"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTcpSocket engine;
        QTcpSocket* served = relay(engine);
        ASSERT_NE(served, nullptr);
        ASSERT_EQ(read(*served, 18), "GET / HTTP/1.1\r\n\r\n");
        QProcess other;
        ASSERT_TRUE(testing_support::start_gate_flood(other, row, gate_->port(), asked_in_hex(), {},
                                                      wait_ms));
        // Requests and answers pass the relay all along, not just between
        // the flood's bursts.
        QElapsedTimer flooded;
        flooded.start();
        const QByteArray more = "GET /more HTTP/1.1\r\n\r\n";
        for (int round = 0; round < 20 || flooded.elapsed() < 500; ++round) {
            engine.write(more);
            engine.flush();
            ASSERT_EQ(read(*served, more.size()), more) << round;
            served->write("HTTP/1.1 200 OK\r\n\r\n");
            served->flush();
            ASSERT_EQ(read(engine, 19), "HTTP/1.1 200 OK\r\n\r\n") << round;
        }
        QTcpSocket fresh;
        ASSERT_NE(relay(fresh), nullptr);
        other.closeWriteChannel();
        ASSERT_TRUE(other.waitForFinished(wait_ms));
        EXPECT_GT(other.readAll().trimmed().toInt(), 100) << "connections ended or made";
    }
}

} // namespace
