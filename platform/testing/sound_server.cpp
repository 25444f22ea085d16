#include "platform/testing/sound_server.h"

#include "platform/testing/event_wait.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <pulse/pulseaudio.h>
#include <thread>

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
    process_.start(program(),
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
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
    environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), client_config());
}

void SoundServer::direct_this_process() const {
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket()).toLocal8Bit());
    qputenv("PULSE_CLIENTCONFIG", client_config().toLocal8Bit());
}

std::optional<QByteArray> SoundServer::pactl(const QStringList& arguments) const {
    QProcess control;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    direct_clients(environment);
    control.setProcessEnvironment(environment);
    control.start(QStringLiteral("pactl"), arguments);
    if (!control.waitForFinished(5000) || control.exitCode() != 0)
        return std::nullopt;
    return control.readAllStandardOutput();
}

int SoundServer::playing_streams() const {
    const auto listed =
        pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    // Clients' streams, not the server's own tone.
    return listed ? static_cast<int>(listed->count("protocol-native")) : -1;
}

bool SoundServer::add_default_headset() {
    return pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                  QStringLiteral("sink_name=headset"), QStringLiteral("rate=%1").arg(rate),
                  QStringLiteral("channels=1"), QStringLiteral("norewinds=1")}) &&
           pactl({QStringLiteral("set-default-sink"), QStringLiteral("headset")});
}

void SoundServer::kill() {
    process_.kill();
    process_.waitForFinished(5000);
}

bool SoundServer::restart() {
    // The killed server left its socket behind, which would read as ready.
    QFile::remove(socket());
    process_.start();
    return wait_ready();
}

QString SoundServer::socket() const {
    return folder_.filePath(QStringLiteral("native"));
}

QString SoundServer::client_config() const {
    return folder_.filePath(QStringLiteral("client.conf"));
}

// The server's own client library on a main loop thread of its own; the
// stream's callbacks run there.
struct ArrivalRecorder::Connection {
    pa_threaded_mainloop* loop = pa_threaded_mainloop_new();
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    ~Connection() {
        pa_threaded_mainloop_stop(loop);
        if (stream)
            pa_stream_unref(stream);
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_threaded_mainloop_free(loop);
    }
};

ArrivalRecorder::ArrivalRecorder(const SoundServer& server, const char* source)
    : connection_(std::make_unique<Connection>()) {
    Connection& c = *connection_;
    c.context = pa_context_new(pa_threaded_mainloop_get_api(c.loop), "arrival recorder");
    const QByteArray address = (QStringLiteral("unix:") + server.socket()).toLocal8Bit();
    pa_context_connect(c.context, address.constData(), PA_CONTEXT_NOAUTOSPAWN, nullptr);
    pa_threaded_mainloop_start(c.loop);
    pa_threaded_mainloop_lock(c.loop);
    // The context becomes ready or fails within the server's answer.
    while (pa_context_get_state(c.context) != PA_CONTEXT_READY &&
           PA_CONTEXT_IS_GOOD(pa_context_get_state(c.context))) {
        pa_threaded_mainloop_unlock(c.loop);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pa_threaded_mainloop_lock(c.loop);
    }
    if (pa_context_get_state(c.context) == PA_CONTEXT_READY) {
        const pa_sample_spec spec{PA_SAMPLE_S16LE, SoundServer::rate, 1};
        c.stream = pa_stream_new(c.context, "arrivals", &spec, nullptr);
        pa_stream_set_read_callback(
            c.stream,
            [](pa_stream* stream, size_t, void* self) {
                const void* data = nullptr;
                size_t bytes = 0;
                while (pa_stream_readable_size(stream) > 0 &&
                       pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
                    if (data)
                        static_cast<ArrivalRecorder*>(self)->take(data, bytes);
                    pa_stream_drop(stream);
                }
            },
            this);
        // Pieces of 5 ms, without PA_STREAM_ADJUST_LATENCY: no latency asked.
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<uint32_t>(-1);
        attributes.fragsize = SoundServer::rate / 200 * 2;
        pa_stream_connect_record(c.stream, source, &attributes, PA_STREAM_NOFLAGS);
    }
    pa_threaded_mainloop_unlock(c.loop);
}

ArrivalRecorder::~ArrivalRecorder() = default;

void ArrivalRecorder::take(const void* data, size_t bytes) {
    const auto now = Clock::now();
    std::lock_guard lock(mutex_);
    bytes_.append(static_cast<const char*>(data), static_cast<qsizetype>(bytes));
    pieces_.push_back({bytes_.size() / 2, now});
}

bool ArrivalRecorder::wait_started() {
    return wait_for(
        [&] {
            std::lock_guard lock(mutex_);
            return !pieces_.empty();
        },
        10000);
}

QByteArray ArrivalRecorder::samples() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

ArrivalRecorder::Clock::time_point ArrivalRecorder::arrival(qint64 index) const {
    std::lock_guard lock(mutex_);
    const auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), index,
                                        [](qint64 i, const Piece& p) { return i < p.end; });
    return piece == pieces_.end() ? (pieces_.empty() ? Clock::now() : pieces_.back().time)
                                  : piece->time;
}

qint64 ArrivalRecorder::first_at(Clock::time_point time) const {
    std::lock_guard lock(mutex_);
    const auto piece =
        std::lower_bound(pieces_.begin(), pieces_.end(), time,
                         [](const Piece& p, Clock::time_point t) { return p.time < t; });
    if (piece == pieces_.end())
        return bytes_.size() / 2;
    return piece == pieces_.begin() ? 0 : std::prev(piece)->end;
}

} // namespace testing_support
