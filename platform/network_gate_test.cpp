/*
 * Speaks SOCKS5 by hand to a real gate over loopback sockets and checks what comes back. Each test
 * starts with listeners and a gate whose rule allows one host and port; it then asks for that
 * target, asks for others, or sends something that is not SOCKS5. The verdict comes from the reply
 * bytes, from whether the connection ends, and from which listeners were reached.
 */
#include "platform/network_gate.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace {

constexpr int wait_ms = 5000;

// Built from a list with its size, because these messages hold zero bytes, at which a plain C
// string would end.
QByteArray socks_message(std::initializer_list<char> list) {
    return QByteArray(list.begin(), qsizetype(list.size()));
}

// The gate serves from its own thread, so the test's side may wait on its
// sockets.
class NetworkGateTest : public testing::Test {
  protected:
    // near_ shares the allowed address but not the port, and far_ shares the port but not the
    // address, so a rule that compared only one of the two would be caught.
    void SetUp() override {
        ASSERT_TRUE(service_.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(near_.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(far_.listen(QHostAddress("127.0.0.2"), service_.serverPort()));
        // The port is copied into the rule, since the gate calls it on its own thread, where
        // service_ must not be touched.
        gate_ = std::make_unique<platform::NetworkGate>(
            [port = int(service_.serverPort())](const QString& host, int asked) {
                return host == u"127.0.0.1" && asked == port;
            });
        ASSERT_NE(gate_->port(), 0);
    }

    // A SOCKS5 request to connect to the target, as the engine sends it.
    static QByteArray connect_request(char type, const QByteArray& address, quint16 port) {
        // Version 5, command 1 (connect), a reserved zero, then the address type: 1 is IPv4, 3 a
        // name, 4 IPv6. Only a name has no fixed length, so only it gets a length byte in front.
        QByteArray request = socks_message({5, 1, 0, type});
        if (type == 3)
            request += char(address.size());
        // The port goes high byte first: 8080 is 0x1F90 and is sent as 0x1F, 0x90.
        return request + address + char(port >> 8) + char(port & 0xff);
    }

    static QByteArray read(QTcpSocket& socket, qsizetype size) {
        QByteArray got;
        // Takes at most `size` bytes, so anything behind them stays for the next read. A timeout
        // or a closed connection ends the loop with a short result, which the caller's comparison
        // then reports.
        while (got.size() < size &&
               (socket.bytesAvailable() > 0 || socket.waitForReadyRead(wait_ms)))
            got += socket.read(size - got.size());
        return got;
    }

    // Greets the gate, sends the request and gives back the gate's reply.
    QByteArray ask(QTcpSocket& engine, const QByteArray& request) {
        engine.connectToHost(QHostAddress::LocalHost, gate_->port());
        EXPECT_TRUE(engine.waitForConnected(wait_ms));
        // Offers a single method, 0 for no authentication; the gate must choose it before the
        // request may follow.
        engine.write(socks_message({5, 1, 0}));
        EXPECT_EQ(read(engine, 2), QByteArray("\x05\x00", 2));
        engine.write(request);
        // A reply with an IPv4 address has ten bytes: four of header, four of address and two of
        // port.
        return read(engine, 10);
    }

    static bool ended(QTcpSocket& socket) {
        // The state is looked at first because waitForDisconnected returns false for a socket that
        // has already closed.
        return socket.state() == QAbstractSocket::UnconnectedState ||
               socket.waitForDisconnected(wait_ms);
    }

    QTcpServer service_;
    QTcpServer near_;
    QTcpServer far_;
    std::unique_ptr<platform::NetworkGate> gate_;
};

TEST_F(NetworkGateTest, RelaysBothWaysToTheHostItAllows) {
    QTcpSocket engine;
    const QByteArray reply =
        ask(engine, connect_request(1, socks_message({127, 0, 0, 1}), service_.serverPort()));
    EXPECT_EQ(reply.left(2), QByteArray("\x05\x00", 2));
    ASSERT_TRUE(service_.waitForNewConnection(wait_ms));
    QTcpSocket* served = service_.nextPendingConnection();
    engine.write("GET / HTTP/1.1\r\n\r\n");
    engine.waitForBytesWritten(wait_ms);
    EXPECT_EQ(read(*served, 18), "GET / HTTP/1.1\r\n\r\n");
    served->write("HTTP/1.1 200 OK\r\n\r\n");
    served->waitForBytesWritten(wait_ms);
    // Only the service hangs up, so the engine's side ends only if the gate passes the close on.
    served->disconnectFromHost();
    EXPECT_EQ(read(engine, 19), "HTTP/1.1 200 OK\r\n\r\n");
    EXPECT_TRUE(ended(engine));
}

// Each refused request gets its reply code and the connection ends; no
// listener sees a connection, and no name is looked up.
TEST_F(NetworkGateTest, RefusesEveryOtherTargetBeforeAnythingLeaves) {
    const quint16 port = service_.serverPort();
    const QByteArray port_bytes = socks_message({char(port >> 8), char(port & 0xff)});
    // The codes are those of SOCKS5: 2 is not allowed by the rules, 7 command not supported, 8
    // address type not supported.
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
    // One short wait gives a stray connection time to show up; after it the other two listeners
    // need only a look.
    EXPECT_FALSE(service_.waitForNewConnection(100));
    EXPECT_FALSE(near_.waitForNewConnection(0));
    EXPECT_FALSE(far_.waitForNewConnection(0));
}

TEST_F(NetworkGateTest, EndsAConnectionThatSpeaksAnythingElse) {
    QTcpSocket engine;
    engine.connectToHost(QHostAddress::LocalHost, gate_->port());
    ASSERT_TRUE(engine.waitForConnected(wait_ms));
    // The first byte is 'C', not the version 5, so the gate is to hang up without a reply.
    engine.write("CONNECT 127.0.0.1:80 HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(engine.waitForDisconnected(wait_ms));
    EXPECT_TRUE(engine.readAll().isEmpty());
}

} // namespace
