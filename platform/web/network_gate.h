#pragma once

#include "platform/web/loopback_peer.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// What the gate allows itself, so that no program of this machine can make
// it hold more than this, nor keep the engine's pages from being served:
// connections at once of this process's own (the engine opens at most 256);
// the time from a connection's start until its request head has gone to
// the target (for TLS, until the target has answered its hello), the wait
// for the target to take the connection left out; and the time a relay may
// pass nothing either way. Each side of a relay holds at most
// `relay_bytes` that the other has not taken yet. Other programs get no
// connection at all.
struct NetworkGateLimits {
    int connections = 256;
    int head_ms = 10'000;
    int idle_ms = 600'000;
    qint64 relay_bytes = 64 * 1024;
};

// What the gate lets a connection to a target speak: nothing, web requests
// in plain HTTP, or web requests in TLS.
enum class GateAllows { nothing, http, tls };

// The one door between the web engine and the network: a SOCKS5 server on
// 127.0.0.1 through which the engine is told to make every connection, to
// loopback addresses too. Each connection names its host and port; the gate
// connects only where `allows` says so and refuses everything else before a
// byte of it leaves, without looking the name up. An allowed connection
// reaches its target only once its first bytes start a web request of the
// kind allowed (an HTTP method, or a TLS handshake), so that no other
// protocol of the engine (a peer connection's TURN over TCP) reaches even
// the allowed server. What the engine cannot send through a proxy (QUIC,
// peer connections over UDP) is switched off in the engine. Another
// program's connection is ended as soon as it is taken, and the gate takes
// only a few at a time between serving its relays, so that no other program
// can hold the engine's out or up. A connection over the limit takes the
// place of the one that has passed nothing the longest. The gate serves
// from a thread of its own, so that a busy window does not hold up the
// pages; `allows` is called on that thread.
class NetworkGate {
  public:
    using Rule = std::function<GateAllows(const QString& host, int port)>;
    // A look over this process's descriptors for its sockets, made on the
    // gate's thread once for each batch of connections taken.
    using Look = std::function<std::vector<unsigned long>()>;

    // Listening as soon as it is made; may be made while a library loads,
    // since it waits for nothing of its thread.
    explicit NetworkGate(Rule allows, NetworkGateLimits limits = {}, Look look = sockets_held_here);
    ~NetworkGate();
    NetworkGate(const NetworkGate&) = delete;
    NetworkGate& operator=(const NetworkGate&) = delete;

    // The port on 127.0.0.1; 0 when no port could be had, and then nothing
    // gets through.
    quint16 port() const { return port_; }

  private:
    class Thread;
    quint16 port_ = 0;
    std::unique_ptr<Thread> thread_;
};

} // namespace platform
