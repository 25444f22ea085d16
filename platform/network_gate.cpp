#include "platform/network_gate.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <arpa/inet.h>
#include <initializer_list>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The replies of RFC 1928.
enum class SocksReply : char {
    succeeded = 0,
    general_failure = 1,
    not_allowed = 2,
    host_unreachable = 4,
    refused = 5,
    command_not_supported = 7,
    address_type_not_supported = 8,
};

constexpr char socks_version = 5;
constexpr char no_authentication = 0;
constexpr char no_acceptable_method = char(0xff);
constexpr char connect_command = 1;

// Takes a list with its size, since the replies contain zero bytes, at which a C string would end.
QByteArray socks_bytes(std::initializer_list<char> bytes) {
    return QByteArray(bytes.begin(), qsizetype(bytes.size()));
}

// A socket listening on 127.0.0.1 at a port of the system's choice, made
// without an event loop; -1 when none could be had.
int listening_socket(quint16& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    // The port stays 0, which lets the system choose one; getsockname then writes the chosen port
    // back into this address.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket, SOMAXCONN) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket);
        return -1;
    }
    port = ntohs(address.sin_port);
    return socket;
}

// The host and port a SOCKS5 request names, and its length; a length of 0
// while the request is still incomplete, -1 for an address type unknown.
struct SocksTarget {
    qsizetype length = 0;
    QString host;
    int port = 0;
};

SocksTarget socks_target(const QByteArray& request) {
    // Version, command, a reserved byte, the address type and the first byte of the address; for a
    // host name that fifth byte is its length, needed below.
    if (request.size() < 5)
        return {};
    const auto byte = [&](qsizetype at) { return quint8(request.at(at)); };
    SocksTarget target;
    switch (byte(3)) {
    case 1:
        target.length = 4 + 4 + 2;
        if (request.size() >= target.length)
            target.host =
                QHostAddress(quint32(byte(4)) << 24 | byte(5) << 16 | byte(6) << 8 | byte(7))
                    .toString();
        break;
    case 3:
        // For example.com, 11 bytes long, this is 5 + 11 + 2 = 18, with the port in bytes 16 and
        // 17.
        target.length = 5 + byte(4) + 2;
        if (request.size() >= target.length)
            target.host = QString::fromLatin1(request.mid(5, byte(4)));
        break;
    case 4:
        target.length = 4 + 16 + 2;
        if (request.size() >= target.length)
            target.host =
                QHostAddress(reinterpret_cast<const quint8*>(request.constData() + 4)).toString();
        break;
    default:
        return {-1, {}, 0};
    }
    if (request.size() < target.length)
        return {};
    // The high byte comes first: 1 and 187 make 256 + 187 = 443.
    target.port = byte(target.length - 2) << 8 | byte(target.length - 1);
    return target;
}

// One connection of the engine: the SOCKS5 greeting, the request, then,
// where the rule allows the target, the bytes both ways.
class GateConnection : public QObject {
  public:
    GateConnection(QTcpSocket* engine, const NetworkGate::Rule& allows, QObject* parent)
        : QObject(parent), engine_(engine), allows_(allows) {
        // Taken over from the server, so that the socket is destroyed together with this object.
        engine_->setParent(this);
        connect(engine_, &QTcpSocket::readyRead, this, &GateConnection::read_engine);
        connect(engine_, &QTcpSocket::disconnected, this, &GateConnection::engine_closed);
    }

  private:
    enum class Stage { greeting, request, connecting, relaying, closing };

    void read_engine() {
        if (stage_ == Stage::relaying) {
            upstream_->write(engine_->readAll());
            return;
        }
        received_ += engine_->readAll();
        // Two separate tests, not an else: greet may move on to the request stage, and a request
        // that came in the same packet would otherwise wait for more data. While connecting, bytes
        // just gather in received_.
        if (stage_ == Stage::greeting)
            greet();
        if (stage_ == Stage::request)
            request();
    }

    void greet() {
        if (!received_.isEmpty() && received_.at(0) != socks_version) {
            close();
            return;
        }
        // The second byte counts the methods that follow: 5 1 0 is complete with three bytes. A
        // shorter greeting waits for the next read.
        if (received_.size() < 2 || received_.size() < 2 + quint8(received_.at(1)))
            return;
        const QByteArray methods = received_.mid(2, quint8(received_.at(1)));
        // Removes the greeting alone; what follows it already belongs to the request.
        received_.remove(0, 2 + methods.size());
        if (!methods.contains(no_authentication)) {
            engine_->write(socks_bytes({socks_version, no_acceptable_method}));
            close();
            return;
        }
        engine_->write(socks_bytes({socks_version, no_authentication}));
        stage_ = Stage::request;
    }

    void request() {
        if (received_.isEmpty())
            return;
        if (received_.at(0) != socks_version) {
            close();
            return;
        }
        const SocksTarget target = socks_target(received_);
        if (target.length < 0) {
            refuse(SocksReply::address_type_not_supported);
            return;
        }
        if (target.length == 0)
            return;
        if (received_.at(1) != connect_command) {
            refuse(SocksReply::command_not_supported);
            return;
        }
        // The rule sees the host as the client named it; a name is looked up only afterwards, by
        // connectToHost.
        if (!allows_(target.host, target.port)) {
            refuse(SocksReply::not_allowed);
            return;
        }
        // Anything behind the request is early data for the target, kept until upstream_connected
        // sends it.
        received_.remove(0, target.length);
        stage_ = Stage::connecting;
        upstream_ = new QTcpSocket(this);
        connect(upstream_, &QTcpSocket::connected, this, &GateConnection::upstream_connected);
        connect(upstream_, &QTcpSocket::errorOccurred, this, &GateConnection::upstream_failed);
        connect(upstream_, &QTcpSocket::readyRead, this,
                [this] { engine_->write(upstream_->readAll()); });
        connect(upstream_, &QTcpSocket::disconnected, this, &GateConnection::upstream_closed);
        upstream_->connectToHost(target.host, quint16(target.port));
    }

    void upstream_connected() {
        // The reply has to precede any byte of the target, since the client reads it first.
        reply(SocksReply::succeeded);
        stage_ = Stage::relaying;
        upstream_->write(received_);
        received_.clear();
    }

    void upstream_failed(QAbstractSocket::SocketError error) {
        // Qt also reports the target's closing as an error. Once relaying, a SOCKS reply would end
        // up among the relayed bytes, so upstream_closed deals with it.
        if (stage_ != Stage::connecting)
            return;
        refuse(error == QAbstractSocket::ConnectionRefusedError ? SocksReply::refused
               : error == QAbstractSocket::HostNotFoundError    ? SocksReply::host_unreachable
                                                                : SocksReply::general_failure);
    }

    // Whatever is still on its way is delivered before the other side
    // closes.
    void engine_closed() {
        if (stage_ == Stage::relaying)
            upstream_->write(engine_->readAll());
        close();
    }

    void upstream_closed() {
        if (stage_ == Stage::relaying)
            engine_->write(upstream_->readAll());
        // In the closing stage this is the call that finds both sockets shut and ends the
        // connection.
        if (stage_ == Stage::relaying || stage_ == Stage::closing)
            close();
    }

    void reply(SocksReply code) {
        // After the code come a reserved byte, address type 1, four address bytes and two port
        // bytes, ten in all; the zeros tell the client no bound address.
        engine_->write(socks_bytes({socks_version, char(code), 0, 1, 0, 0, 0, 0, 0, 0}));
    }

    void refuse(SocksReply code) {
        reply(code);
        close();
    }

    // Each side closes once it has sent what it holds; the connection ends
    // when both have.
    void close() {
        // The first call starts both shutdowns; later ones, from the sockets' disconnected
        // signals, only check whether both are done.
        if (stage_ != Stage::closing) {
            stage_ = Stage::closing;
            engine_->disconnectFromHost();
            if (upstream_)
                upstream_->disconnectFromHost();
        }
        const auto closed = [](const QTcpSocket* socket) {
            return !socket || socket->state() == QAbstractSocket::UnconnectedState;
        };
        // deleteLater, because the call may come from a signal of a child socket, which must not
        // be destroyed while it is emitting.
        if (closed(engine_) && closed(upstream_))
            deleteLater();
    }

    QTcpSocket* const engine_;
    // A reference to the thread's own copy, which outlives the connections: they are children of
    // the server in run.
    const NetworkGate::Rule& allows_;
    QTcpSocket* upstream_ = nullptr;
    QByteArray received_;
    Stage stage_ = Stage::greeting;
};

} // namespace

class NetworkGate::Thread : public QThread {
  public:
    Thread(int socket, Rule allows) : socket_(socket), allows_(std::move(allows)) {
        setObjectName(QStringLiteral("network gate"));
    }

  protected:
    void run() override {
        // Made inside run, so that the server and its connections live in this thread. When exec
        // returns, the server leaves scope and takes the open connections with it.
        QTcpServer server;
        // On success the server owns the socket and closes it; on failure it is still ours to
        // close.
        if (!server.setSocketDescriptor(socket_)) {
            ::close(socket_);
            return;
        }
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            // One signal may stand for several waiting clients, so all are taken.
            while (QTcpSocket* engine = server.nextPendingConnection())
                new GateConnection(engine, allows_, &server);
        });
        exec();
    }

  private:
    const int socket_;
    const Rule allows_;
};

// Without a socket no thread is made, and the destructor has nothing to stop. Otherwise clients
// may connect at once: the system queues them until the thread accepts them.
NetworkGate::NetworkGate(Rule allows) {
    const int socket = listening_socket(port_);
    if (socket < 0)
        return;
    thread_ = std::make_unique<Thread>(socket, std::move(allows));
    thread_->start();
}

NetworkGate::~NetworkGate() {
    if (!thread_)
        return;
    thread_->quit();
    // A QThread must not be destroyed while it runs, so its end is awaited.
    thread_->wait();
}

} // namespace platform
