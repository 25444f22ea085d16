#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

namespace testing_support {

// Another program that floods the network gate, as a program of any local
// account may: the program, its arguments after the gate's port, where
// "%asked" stands for the relay it asks for, and the line it writes once it
// floods.
struct GateFlood {
    const char* name;
    const char* program;
    QStringList arguments;
    QByteArray started;
};

// The floods the gate is held to: idle connections reopened as soon as the
// gate ends them, and connections made and closed without a pause. The
// programs are the test target's.
inline std::vector<GateFlood> gate_floods(const char* held_connections,
                                          const char* connection_flood) {
    return {{"100 idle connections, each reopened once ended",
             held_connections,
             {"100", "%asked", "--reopen"},
             "held\n"},
            {"six loops connecting and closing without a pause",
             connection_flood,
             {"6", "0", "%asked"},
             "flooding\n"}};
}

// The SOCKS greeting and request of a relay to 127.0.0.1:`port`, in hex, as
// the flood programs take them.
inline QString relay_request_in_hex(quint16 port) {
    return QString::fromLatin1((QByteArray::fromHex("050100"
                                                    "05010001"
                                                    "7f000001") +
                                char(port >> 8) + char(port & 0xff))
                                   .toHex());
}

// The port of this process's network gate, as its engine's switches name it;
// 0 before the engine's module loaded.
inline quint16 engine_gate_port() {
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray proxy = "--proxy-server=socks5://127.0.0.1:";
    const qsizetype at = flags.lastIndexOf(proxy);
    if (at < 0)
        return 0;
    qsizetype end = at + proxy.size();
    while (end < flags.size() && flags[end] >= '0' && flags[end] <= '9')
        ++end;
    return quint16(flags.mid(at + proxy.size(), end - at - proxy.size()).toUInt());
}

// Starts `flood` at the gate's port `gate`, asking for the relay `asked`
// (in hex), with `more` arguments; true once it floods.
inline bool start_gate_flood(QProcess& other, const GateFlood& flood, quint16 gate,
                             const QString& asked, const QStringList& more, int wait_ms) {
    QStringList arguments{QString::number(gate)};
    for (const QString& argument : flood.arguments)
        arguments << (argument == u"%asked" ? asked : argument);
    other.start(QString::fromLatin1(flood.program), arguments + more);
    return other.waitForReadyRead(wait_ms) && other.readLine() == flood.started;
}

} // namespace testing_support
