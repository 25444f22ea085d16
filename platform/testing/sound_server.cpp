#include "platform/testing/sound_server.h"

#include "platform/testing/event_wait.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

void write(const QString& path, const QString& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

} // namespace

QString SoundServer::program() {
    return QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
}

SoundServer::SoundServer(const QString& program) {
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

SoundServer::~SoundServer() {
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
}

bool SoundServer::wait_ready() {
    return wait_for(
               [&] { return QFile::exists(socket()) || process_.state() == QProcess::NotRunning; },
               20000) &&
           process_.state() == QProcess::Running;
}

void SoundServer::direct_clients(QProcessEnvironment& environment) const {
    const QString client_config = folder_.filePath(QStringLiteral("client.conf"));
    write(client_config, QStringLiteral("autospawn = no\n"));
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
    environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), client_config);
}

void SoundServer::direct_this_process() const {
    QProcessEnvironment environment;
    direct_clients(environment);
    for (const QString& name : environment.keys())
        qputenv(name.toUtf8().constData(), environment.value(name).toUtf8());
}

QString SoundServer::socket() const {
    return folder_.filePath(QStringLiteral("native"));
}

} // namespace testing_support
