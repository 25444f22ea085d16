#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// A PulseAudio of the test's own, as the test's user, with no sound card: one
// null sink into which a sine tone plays, and the sink's monitor as the
// default input. Qt lists no monitor as an input, so the monitor is passed on
// through a plain source. Clients are sent to it by direct_clients(); it
// ends with the object.
class SoundServer {
  public:
    static constexpr int tone_hertz = 440;

    // The server program, or empty where PulseAudio is not installed.
    static QString program();

    explicit SoundServer(const QString& program);
    ~SoundServer();

    // True once the server takes clients; the socket comes with the last
    // module, after the sink and the tone.
    bool wait_ready();

    // What a client is given in PULSE_SERVER, with a client configuration that
    // never starts a server of its own.
    void direct_clients(QProcessEnvironment& environment) const;
    // The same for this process: to be called before its first use of sound.
    void direct_this_process() const;

  private:
    QString socket() const;

    QTemporaryDir folder_;
    QProcess process_;
};

} // namespace testing_support
