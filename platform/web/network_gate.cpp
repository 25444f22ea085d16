#include "platform/web/network_gate.h"

#include "platform/web/loopback_peer.h"
#include "platform/web/web_request_start.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <initializer_list>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

// The replies of RFC 1928.
enum class SocksReply : char {
    succeeded = 0,
    not_allowed = 2,
    command_not_supported = 7,
    address_type_not_supported = 8,
};

constexpr char socks_version = 5;
constexpr char no_authentication = 0;
constexpr char no_acceptable_method = char(0xff);
constexpr char connect_command = 1;

QByteArray socks_bytes(std::initializer_list<char> bytes) {
    return QByteArray(bytes.begin(), qsizetype(bytes.size()));
}

// A socket listening on 127.0.0.1 at a port of the system's choice, made
// without an event loop; -1 when none could be had.
int listening_socket(quint16& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return -1;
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
    target.port = byte(target.length - 2) << 8 | byte(target.length - 1);
    return target;
}

// The longest greeting and request of RFC 1928 (255 methods; a name of
// 255 characters): a connection that sends more before its target is named
// speaks something else.
constexpr qsizetype longest_greeting = 2 + 255 + 4 + 1 + 255 + 2;

// One connection of the engine: the SOCKS5 greeting, the request, the first
// bytes, then, where the rule allows the target, the bytes both ways.
class GateConnection : public QObject {
  public:
    // How long it has passed nothing either way (since its start, at first).
    qint64 idle_ms() const { return last_passed_.elapsed(); }

    GateConnection(QTcpSocket* engine, const NetworkGate::Rule& allows,
                   const NetworkGateLimits& limits, QObject* parent)
        : QObject(parent), engine_(engine), allows_(allows), limits_(limits) {
        engine_->setParent(this);
        set_up(*engine_);
        connect(engine_, &QTcpSocket::readyRead, this, &GateConnection::read_engine);
        connect(engine_, &QTcpSocket::bytesWritten, this, [this] { pump(upstream_, engine_); });
        connect(engine_, &QTcpSocket::disconnected, this, &GateConnection::engine_closed);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, &GateConnection::abort);
        deadline_.start(limits_.head_ms);
        last_passed_.start();
        // A connection that waited to be taken may have sent its greeting,
        // or ended, already.
        QMetaObject::invokeMethod(
            this,
            [this] {
                read_engine();
                if (engine_->state() == QAbstractSocket::UnconnectedState)
                    engine_closed();
            },
            Qt::QueuedConnection);
    }

    // Ends both sides at once.
    void abort() {
        stage_ = Stage::closing;
        engine_->abort();
        if (upstream_)
            upstream_->abort();
        deleteLater();
    }

  private:
    enum class Stage { greeting, request, first_bytes, connecting, relaying, closing };

    // Small requests leave at once rather than wait for the other side's
    // delayed acknowledgement; each side holds no more than the bound, so a
    // reader that never reads stops the writer instead of filling memory.
    void set_up(QTcpSocket& socket) const {
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        socket.setReadBufferSize(limits_.relay_bytes);
    }

    // Hands the bytes to the system now rather than on the event loop's
    // next pass, which each hop of every request and of every handshake
    // would otherwise wait for; what the system does not take stays queued.
    static void send(QTcpSocket& socket, const QByteArray& bytes) {
        socket.write(bytes);
        socket.flush();
    }

    void read_engine() {
        switch (stage_) {
        case Stage::greeting:
        case Stage::request:
            received_ += engine_->readAll();
            if (received_.size() > longest_greeting) {
                close();
                return;
            }
            if (stage_ == Stage::greeting)
                greet();
            if (stage_ == Stage::request)
                request();
            if (stage_ == Stage::first_bytes)
                first_bytes();
            return;
        case Stage::first_bytes:
            first_bytes();
            return;
        case Stage::relaying:
            pump(engine_, upstream_);
            return;
        case Stage::connecting:
        case Stage::closing:
            return;
        }
    }

    void greet() {
        if (!received_.isEmpty() && received_.at(0) != socks_version) {
            close();
            return;
        }
        if (received_.size() < 2 || received_.size() < 2 + quint8(received_.at(1)))
            return;
        const QByteArray methods = received_.mid(2, quint8(received_.at(1)));
        received_.remove(0, 2 + methods.size());
        if (!methods.contains(no_authentication)) {
            send(*engine_, socks_bytes({socks_version, no_acceptable_method}));
            close();
            return;
        }
        stage_ = Stage::request;
        send(*engine_, socks_bytes({socks_version, no_authentication}));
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
        speaks_ = allows_(target.host, target.port);
        if (speaks_ == GateAllows::nothing) {
            refuse(SocksReply::not_allowed);
            return;
        }
        received_.remove(0, target.length);
        target_ = target;
        // The engine sends its first bytes only once told the connection
        // stands; the target hears of it only once they show a web request.
        stage_ = Stage::first_bytes;
        reply(SocksReply::succeeded);
    }

    void first_bytes() {
        received_ += engine_->read(limits_.relay_bytes - received_.size());
        const RequestStart start = web_request_start(speaks_, received_);
        if (start == RequestStart::incomplete && received_.size() < limits_.relay_bytes)
            return;
        if (start != RequestStart::web) {
            close();
            return;
        }
        stage_ = Stage::connecting;
        // The head's time is the connecting side's: the wait for the target
        // to take the connection is not, since a busy target whose queue of
        // connections is full drops the first tries, which the system makes
        // again only after 1, 3, 7 and 15 seconds.
        head_left_ms_ = deadline_.remainingTime();
        deadline_.stop();
        upstream_ = new QTcpSocket(this);
        connect(upstream_, &QTcpSocket::connected, this, &GateConnection::upstream_connected);
        connect(upstream_, &QTcpSocket::errorOccurred, this, &GateConnection::upstream_failed);
        connect(upstream_, &QTcpSocket::readyRead, this, [this] { pump(upstream_, engine_); });
        connect(upstream_, &QTcpSocket::bytesWritten, this, [this] { pump(engine_, upstream_); });
        connect(upstream_, &QTcpSocket::disconnected, this, &GateConnection::upstream_closed);
        upstream_->connectToHost(target_.host, quint16(target_.port));
    }

    void upstream_connected() {
        set_up(*upstream_);
        stage_ = Stage::relaying;
        deadline_.start(std::max(head_left_ms_, 0));
        const QByteArray first = std::exchange(received_, {});
        send(*upstream_, first);
        passed(engine_, first);
        pump(engine_, upstream_);
    }

    // The engine was told the connection stands, so it learns of a failure
    // as the connection's end.
    void upstream_failed() {
        if (stage_ == Stage::connecting)
            close();
    }

    // Moves what `from` holds to `to` while `to` has room for it. Sending
    // may end the relay at once (a side that went away), or pump again.
    void pump(QTcpSocket* from, QTcpSocket* to) {
        while (stage_ == Stage::relaying && from->bytesAvailable() > 0 &&
               to->bytesToWrite() < limits_.relay_bytes) {
            const QByteArray bytes = from->read(limits_.relay_bytes - to->bytesToWrite());
            send(*to, bytes);
            passed(from, bytes);
        }
    }

    // The relay serves a request once its head has gone to the target: the
    // blank line that ends an HTTP head, or any answer of the target (to a
    // TLS hello, whose head it cannot see); until then the deadline from
    // its start holds, however slowly bytes come, and then only a relay
    // passing nothing for its time ends.
    void passed(const QTcpSocket* from, const QByteArray& bytes) {
        last_passed_.start();
        if (!head_sent_) {
            const QByteArray seen = head_end_ + bytes;
            head_sent_ =
                from == upstream_ || (speaks_ == GateAllows::http && seen.contains("\r\n\r\n"));
            head_end_ = seen.right(3);
        }
        if (head_sent_)
            deadline_.start(limits_.idle_ms);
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
        if (stage_ == Stage::relaying || stage_ == Stage::closing)
            close();
    }

    void reply(SocksReply code) {
        send(*engine_, socks_bytes({socks_version, char(code), 0, 1, 0, 0, 0, 0, 0, 0}));
    }

    void refuse(SocksReply code) {
        reply(code);
        close();
    }

    // Each side closes once it has sent what it holds; the connection ends
    // when both have, or when a side has not taken it in time.
    void close() {
        if (stage_ != Stage::closing) {
            stage_ = Stage::closing;
            deadline_.start(limits_.head_ms);
            engine_->disconnectFromHost();
            if (upstream_)
                upstream_->disconnectFromHost();
        }
        const auto closed = [](const QTcpSocket* socket) {
            return !socket || socket->state() == QAbstractSocket::UnconnectedState;
        };
        if (closed(engine_) && closed(upstream_))
            deleteLater();
    }

    QTcpSocket* const engine_;
    const NetworkGate::Rule& allows_;
    const NetworkGateLimits& limits_;
    QTcpSocket* upstream_ = nullptr;
    QByteArray received_;
    SocksTarget target_;
    GateAllows speaks_ = GateAllows::nothing;
    // The last bytes of the request head so far, where its end may begin.
    QByteArray head_end_;
    bool head_sent_ = false;
    // What was left of the head's time when the target was asked for.
    int head_left_ms_ = 0;
    QElapsedTimer last_passed_;
    QTimer deadline_;
    Stage stage_ = Stage::greeting;
};

// How many connections the gate takes from the system's queue in one pass
// of its loop before it serves the relays that are ready: another program
// that keeps the queue from running empty would otherwise hold every relay
// up for as long as it goes on.
constexpr int accepts_per_turn = 64;

// Whether a failed accept lost only the connection it was taking (Linux
// passes a new connection's network errors on to its accept), so that the
// next one may be taken at once.
bool lost_one_connection(int error) {
    switch (error) {
    case ECONNABORTED:
    case EINTR:
    case EPERM:
    case EPROTO:
    case ENOPROTOOPT:
    case EOPNOTSUPP:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENONET:
        return true;
    default:
        return false;
    }
}

// Ends a connection with a reset, so that neither side holds it a moment
// longer.
void refuse_connection(int descriptor) {
    const linger at_once{1, 0};
    ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once);
    ::close(descriptor);
}

} // namespace

class NetworkGate::Thread : public QThread {
  public:
    Thread(int socket, Rule allows, NetworkGateLimits limits, Look look)
        : listener_(socket), allows_(std::move(allows)), limits_(limits), look_(std::move(look)) {
        setObjectName(QStringLiteral("network gate"));
    }
    ~Thread() override { ::close(listener_); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

  protected:
    // Each pass of the loop takes a bounded batch of connections, tells at
    // once which this process made, ends the others' there and then, and
    // serves the relays that are ready; one of this process's over the limit
    // takes the place of its connection that has passed nothing the longest.
    // When descriptors or memory run out, it accepts again a moment later.
    void run() override {
        std::vector<GateConnection*> open;
        QObject connections;
        QSocketNotifier incoming(listener_, QSocketNotifier::Read);
        QTimer resume;
        resume.setSingleShot(true);
        connect(&resume, &QTimer::timeout, &incoming, [&] { incoming.setEnabled(true); });
        const auto serve = [&](int descriptor) {
            auto* engine = new QTcpSocket;
            if (!engine->setSocketDescriptor(descriptor)) {
                delete engine;
                refuse_connection(descriptor);
                return;
            }
            make_room(open);
            auto* connection = new GateConnection(engine, allows_, limits_, &connections);
            open.push_back(connection);
            connect(connection, &QObject::destroyed, &connections,
                    [&open, connection] { std::erase(open, connection); });
        };
        connect(&incoming, &QSocketNotifier::activated, &connections, [&] {
            std::vector<int> taken;
            for (int tried = 0; tried < accepts_per_turn; ++tried) {
                const int descriptor =
                    ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (descriptor >= 0)
                    taken.push_back(descriptor);
                else if (errno == EAGAIN || errno == EWOULDBLOCK)
                    break;
                else if (!lost_one_connection(errno)) {
                    incoming.setEnabled(false);
                    resume.start(100);
                    break;
                }
            }
            const std::vector<bool> ours = made_here(taken, look_);
            for (size_t at = 0; at < taken.size(); ++at)
                ours[at] ? serve(taken[at]) : refuse_connection(taken[at]);
        });
        exec();
    }

  private:
    // Makes room for one more connection of this process's, taking it from
    // the one that has passed nothing the longest.
    void make_room(std::vector<GateConnection*>& open) const {
        if (open.empty() || int(open.size()) < limits_.connections)
            return;
        const auto idlest = std::max_element(
            open.begin(), open.end(), [](const GateConnection* one, const GateConnection* other) {
                return one->idle_ms() < other->idle_ms();
            });
        GateConnection* const reclaimed = *idlest;
        open.erase(idlest);
        reclaimed->abort();
    }

    const int listener_;
    const Rule allows_;
    const NetworkGateLimits limits_;
    const Look look_;
};

NetworkGate::NetworkGate(Rule allows, NetworkGateLimits limits, Look look) {
    const int socket = listening_socket(port_);
    if (socket < 0)
        return;
    thread_ = std::make_unique<Thread>(socket, std::move(allows), limits, std::move(look));
    thread_->start();
}

NetworkGate::~NetworkGate() {
    if (!thread_)
        return;
    thread_->quit();
    // Its loop only relays, so it ends at once; should it not, it is left
    // to the process's end rather than waited for without a limit or
    // destroyed while it runs.
    if (!thread_->wait(QDeadlineTimer(std::chrono::seconds(5)))) {
        qWarning("The network gate did not stop within 5 seconds");
        (void)thread_.release();
    }
}

} // namespace platform
