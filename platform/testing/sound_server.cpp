/*
 * Runs a pulseaudio process out of a temporary folder and records what its sources deliver. The
 * constructor writes a startup script and a client configuration and starts the process without
 * waiting, so wait_ready has to succeed before clients are sent to it. Clients find the server
 * through environment variables that name a socket and a configuration in that folder, and control
 * commands run as pactl processes directed the same way. The recorder's stream callback stores
 * samples under a mutex that its readers take too.
 */
#include "platform/testing/sound_server.h"

#include "platform/testing/event_wait.h"

#include <QFile>
#include <QStandardPaths>

namespace testing_support {

namespace {

bool write_file(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

} // namespace

QString SoundServer::program() {
    return QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
}

SoundServer::SoundServer(int tone_hertz, Mixing mixing, Format format) {
    const QString config = folder_.filePath(QStringLiteral("server.pa"));
    // Begins with a space because it is pasted straight behind the sink's name in the script;
    // empty, it leaves the format to the server.
    const QString sink_format = format == Format::server_defaults ? QString()
                                : format == Format::mono_48000
                                    ? QStringLiteral(" rate=48000 channels=1")
                                    : QStringLiteral(" rate=%1 channels=1").arg(rate);
    // Without rewinds the null sink keeps to 50 ms ahead.
    QString script = QStringLiteral("load-module module-null-sink sink_name=speaker%1 "
                                    "norewinds=%2\n")
                         .arg(sink_format)
                         .arg(mixing == Mixing::at_most_50_ms_ahead ? 1 : 0);
    if (tone_hertz > 0)
        script +=
            QStringLiteral("load-module module-sine sink=speaker frequency=%1\n").arg(tone_hertz);
    // The script runs in order: the sink must exist before its monitor can be remapped, and the
    // socket module comes last because wait_ready takes the socket's appearance as the sign that
    // everything before it is loaded.
    script += QStringLiteral("load-module module-remap-source source_name=microphone "
                             "master=speaker.monitor\n"
                             "set-default-sink speaker\n"
                             "set-default-source microphone\n"
                             "load-module module-native-protocol-unix socket=%1 "
                             "auth-anonymous=1\n")
                  .arg(socket());
    write_file(config, script);
    write_file(client_config(), QStringLiteral("autospawn = no\n"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its runtime and state files go to its own folder, so that it needs no
    // session of the user's and, as root, no system instance.
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder_.filePath("runtime"));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), folder_.filePath("state"));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server stays in the foreground so that process_ remains the server itself, to be watched
    // and ended. With -n it reads only the script given here, not the default one, and the
    // negative idle time keeps it running while no client is connected.
    process_.start(program(),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                    QStringLiteral("--file=") + config, QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
                    QStringLiteral("--log-level=error")});
}

SoundServer::~SoundServer() {
    // Asks for an orderly end first and forces it after five seconds. The folder is declared
    // before the process, so it is removed only after the process object is gone.
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
}

bool SoundServer::wait_ready() {
    // A server that exits early ends the wait at once instead of using up the 20 seconds; the
    // state check afterwards tells that case from a socket that appeared.
    return wait_for(
               [&] { return QFile::exists(socket()) || process_.state() == QProcess::NotRunning; },
               20000) &&
           process_.state() == QProcess::Running;
}

void SoundServer::direct_clients(QProcessEnvironment& environment) const {
    environment.insert(QStringLiteral("PULSE_SERVER"), address());
    environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), client_config());
}

// Changes this process's own environment, which programs it starts later inherit as well.
void SoundServer::direct_this_process() const {
    qputenv("PULSE_SERVER", address().toLocal8Bit());
    qputenv("PULSE_CLIENTCONFIG", client_config().toLocal8Bit());
}

std::optional<QByteArray> SoundServer::pactl(const QStringList& arguments) const {
    QProcess control;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    direct_clients(environment);
    control.setProcessEnvironment(environment);
    control.start(QStringLiteral("pactl"), arguments);
    // No result covers a pactl that could not start, one still running after five seconds, and one
    // that reported failure.
    if (!control.waitForFinished(5000) || control.exitCode() != 0)
        return std::nullopt;
    return control.readAllStandardOutput();
}

int SoundServer::playing_streams() const {
    // Counts by the driver name in the listing: two client streams and the tone give 2, and an
    // empty listing gives 0, distinct from the -1 of a failed command.
    const auto listed =
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    // Clients' streams, not the server's own tone.
    return listed ? static_cast<int>(listed->count("protocol-native")) : -1;
}

bool SoundServer::add_default_headset() {
    // The default is switched only once the sink has loaded.
    return pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                  QStringLiteral("sink_name=headset"), QStringLiteral("rate=%1").arg(rate),
                  QStringLiteral("channels=1"), QStringLiteral("norewinds=1")}) &&
           pactl({QStringLiteral("set-default-sink"), QStringLiteral("headset")});
}

void SoundServer::kill() {
    // Waits for the end, because a QProcess still running would refuse the start in restart.
    process_.kill();
    process_.waitForFinished(5000);
}

bool SoundServer::restart() {
    // The killed server left its socket behind, which would read as ready.
    QFile::remove(socket());
    // Without arguments, start reuses the program, arguments and environment set in the
    // constructor, so the same script and socket path apply again.
    process_.start();
    return wait_ready();
}

QString SoundServer::address() const {
    return QStringLiteral("unix:") + socket();
}

QString SoundServer::socket() const {
    return folder_.filePath(QStringLiteral("native"));
}

QString SoundServer::client_config() const {
    return folder_.filePath(QStringLiteral("client.conf"));
}

ArrivalRecorder::ArrivalRecorder(const SoundServer& server, const char* source)
    : stream_(std::make_unique<SourceStream>(
          server.address().toLocal8Bit(), source,
          [this](const char* data, std::size_t bytes, Clock::time_point came) {
              std::lock_guard lock(mutex_);
              arrivals_.add(data, bytes, came);
          })) {}

ArrivalRecorder::~ArrivalRecorder() = default;

bool ArrivalRecorder::wait_started() {
    return wait_for(
        [&] {
            // Locked only for each check, so that the callback can add sound between checks.
            std::lock_guard lock(mutex_);
            return !arrivals_.empty();
        },
        10000);
}

// Returns a copy made under the lock, which later arrivals do not change.
QByteArray ArrivalRecorder::samples() const {
    std::lock_guard lock(mutex_);
    return arrivals_.samples();
}

ArrivalRecorder::Clock::time_point ArrivalRecorder::arrival(qint64 index) const {
    std::lock_guard lock(mutex_);
    return arrivals_.arrival(index);
}

qint64 ArrivalRecorder::first_at(Clock::time_point time) const {
    std::lock_guard lock(mutex_);
    return arrivals_.first_at(time);
}

} // namespace testing_support
