#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace platform {

// The one door between the web engine and the network: a SOCKS5 server on
// 127.0.0.1 through which the engine is told to make every connection, to
// loopback addresses too. Each connection names its host and port; the gate
// connects only where `allows` says so and refuses everything else before a
// byte of it leaves, without looking the name up. What the engine cannot
// send through a proxy (QUIC, peer connections over UDP) is switched off in
// the engine. The gate serves from a thread of its own, so that a busy
// window does not hold up the pages; `allows` is called on that thread.
class NetworkGate {
  public:
    using Rule = std::function<bool(const QString& host, int port)>;

    // Listening as soon as it is made; may be made while a library loads,
    // since it waits for nothing of its thread.
    explicit NetworkGate(Rule allows);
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
