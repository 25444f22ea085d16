#include "platform/testing/event_wait.h"
#include "wavectl/sonarik.h"
#include "wavectl/wave_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int tone_hertz = 440;

// A PulseAudio of the test's own, as the test's user, with no sound card: one
// null sink into which a sine tone plays, and the sink's monitor as the
// default input. Qt lists no monitor as an input, so the monitor is passed on
// through a plain source. Clients are sent to it by direct_clients(); it
// ends with the object.
class SoundServer {
  public:
    explicit SoundServer(const QString& program) {
        const QString config = folder_.filePath(QStringLiteral("server.pa"));
        write(config, QStringLiteral("load-module module-null-sink sink_name=tone rate=44100 "
                                     "channels=1\n"
                                     "load-module module-sine sink=tone frequency=%1\n"
                                     "load-module module-remap-source source_name=microphone "
                                     "master=tone.monitor\n"
                                     "set-default-sink tone\n"
                                     "set-default-source microphone\n"
                                     "load-module module-native-protocol-unix socket=%2 "
                                     "auth-anonymous=1\n")
                          .arg(tone_hertz)
                          .arg(socket()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Its runtime and state files go to the test's folder, so that it
        // needs no session of the user's and, as root, no system instance.
        environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder_.filePath("runtime"));
        environment.insert(QStringLiteral("PULSE_STATE_PATH"), folder_.filePath("state"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program,
                       {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                        QStringLiteral("--file=") + config, QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                        QStringLiteral("--log-level=error")});
    }

    ~SoundServer() {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }

    // True once the server takes clients; the socket comes with the last
    // module, after the sink and the tone.
    bool wait_ready() {
        return testing_support::wait_for(
                   [&] {
                       return QFile::exists(socket()) || process_.state() == QProcess::NotRunning;
                   },
                   20000) &&
               process_.state() == QProcess::Running;
    }

    // What a client is given in PULSE_SERVER, with a client configuration that
    // never starts a server of its own.
    void direct_clients(QProcessEnvironment& environment) const {
        const QString client_config = folder_.filePath(QStringLiteral("client.conf"));
        write(client_config, QStringLiteral("autospawn = no\n"));
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
        environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), client_config);
    }

  private:
    QString socket() const { return folder_.filePath(QStringLiteral("native")); }

    static void write(const QString& path, const QString& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QTemporaryDir folder_;
    QProcess process_;
};

// The tone's frequency from the rising zero crossings between the first and
// the last, so that a quiet start or end does not count; 0 without two.
double rising_crossing_hertz(const QByteArray& pcm16, int rate) {
    qint64 first = -1;
    qint64 last = -1;
    int crossings = 0;
    qint16 previous = 0;
    for (qint64 i = 0; i + 1 < pcm16.size(); i += 2) {
        const qint16 sample = qFromLittleEndian<qint16>(pcm16.constData() + i);
        if (i > 0 && previous < 0 && sample >= 0) {
            if (first < 0)
                first = i / 2;
            last = i / 2;
            ++crossings;
        }
        previous = sample;
    }
    return crossings < 2 ? 0 : (crossings - 1) * double(rate) / double(last - first);
}

double root_mean_square(const QByteArray& pcm16) {
    double sum = 0;
    for (qint64 i = 0; i + 1 < pcm16.size(); i += 2) {
        const double sample = qFromLittleEndian<qint16>(pcm16.constData() + i);
        sum += sample * sample;
    }
    return pcm16.isEmpty() ? 0 : std::sqrt(sum / double(pcm16.size() / 2));
}

TEST(SonarikSoundServer, RecordsAToneThatPlaysIntoTheSoundServer) {
    const QString server_program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (server_program.isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed here (scripts/install-deps.sh installs the "
                        "package pulseaudio, which needs root or sudo)";
    SoundServer server(server_program);
    ASSERT_TRUE(server.wait_ready());

    const int blocks = 4;
    QTemporaryDir scratch;
    const QString recording = scratch.filePath(QStringLiteral("recording.wav"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    server.direct_clients(environment);
    QProcess recorder;
    recorder.setProcessEnvironment(environment);
    recorder.setProcessChannelMode(QProcess::ForwardedChannels);
    recorder.start(QStringLiteral(SONARIK_RECORDER_PROGRAM), {recording, QString::number(blocks)});
    ASSERT_TRUE(recorder.waitForFinished(30000));
    ASSERT_EQ(recorder.exitCode(), 0) << "the recording did not start";

    const sonarik::LoadedWave wave = sonarik::read_wave_file(recording);
    ASSERT_EQ(wave.status, 1);
    EXPECT_EQ(wave.format, sonarik::recording_format);
    EXPECT_GE(wave.data.size(), blocks * Sonarik::block_bytes);
    EXPECT_EQ(wave.data.size() % Sonarik::block_bytes, 0);
    EXPECT_NEAR(rising_crossing_hertz(wave.data, 44100), tone_hertz, tone_hertz * 0.02);
    EXPECT_GT(root_mean_square(wave.data), 3000);
}

} // namespace
