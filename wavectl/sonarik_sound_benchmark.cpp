// How much of its start a recording loses: a wave control records from a
// sound server the benchmark starts, into whose sink noise plays without
// pause, and the first sound it kept is found in what a recorder with a short
// fragment heard, which tells when that sound arrived. The loss is the time
// from the call that starts recording to that arrival, within the recorder's
// few milliseconds.

#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"
#include "wavectl/sonarik.h"
#include "wavectl/wave_file.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <random>

namespace {

using testing_support::ArrivalRecorder;
using testing_support::SoundServer;

// Noise never repeats a run of samples, so that a recording's start is found
// in the recorder's sound at one place. It plays with a short latency, as a
// microphone hands on its sound: a recording that starts on the sink's
// monitor misses what the sink has already mixed ahead.
class NoisePlayer {
  public:
    explicit NoisePlayer(const SoundServer& server) {
        const QString file = folder_.filePath(QStringLiteral("noise.raw"));
        QByteArray noise(120 * SoundServer::rate * 2, '\0');
        std::mt19937 random(54);
        std::uniform_int_distribution<int> sample(-8000, 8000);
        for (qsizetype i = 0; i + 1 < noise.size(); i += 2) {
            const auto value = static_cast<qint16>(sample(random));
            noise[i] = static_cast<char>(value & 0xff);
            noise[i + 1] = static_cast<char>((value >> 8) & 0xff);
        }
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(noise);
        out.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        server.direct_clients(environment);
        player_.setProcessEnvironment(environment);
        player_.setProcessChannelMode(QProcess::ForwardedChannels);
        player_.start(QStringLiteral("pacat"),
                      {QStringLiteral("--playback"), QStringLiteral("--device=speaker"),
                       QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--channels=1"),
                       QStringLiteral("--rate=%1").arg(SoundServer::rate),
                       QStringLiteral("--latency-msec=20"), file});
    }
    ~NoisePlayer() {
        player_.kill();
        player_.waitForFinished(5000);
    }

  private:
    QTemporaryDir folder_;
    QProcess player_;
};

struct Setting {
    SoundServer server{0};
    std::unique_ptr<NoisePlayer> noise;
    std::unique_ptr<ArrivalRecorder> recorder;
};

Setting* setting = nullptr;

bool heard_noise(const QByteArray& pcm16) {
    return std::any_of(pcm16.begin(), pcm16.end(), [](char byte) { return byte != 0; });
}

// One recording of a block from a control made beforehand; the seconds from
// its start to its first kept sound, or nothing when that sound is not found
// in what the recorder heard.
std::optional<double> one_recording_loss(const QTemporaryDir& scratch) {
    ArrivalRecorder& recorder = *setting->recorder;
    Sonarik control;
    testing_support::wait(200);
    const auto click = ArrivalRecorder::Clock::now();
    control.RECstart();
    if (!testing_support::wait_for([&] { return control.GetLength() >= Sonarik::block_bytes / 2; },
                                   10000))
        return std::nullopt;
    control.RECstop();
    if (!testing_support::wait_for([&] { return !control.recording(); }))
        return std::nullopt;
    const QString file = scratch.filePath(QStringLiteral("recording.wav"));
    control.SaveFile(file);
    const QByteArray kept = sonarik::read_wave_file(file).data;
    // Sound arrives at the recorder a little after it reached the control.
    testing_support::wait(100);
    const QByteArray heard = recorder.samples();
    const QByteArray start = kept.left(256);
    const qsizetype at = heard.indexOf(start);
    if (start.size() < 256 || at < 0 || at % 2 != 0)
        return std::nullopt;
    const qint64 sample_at_click = recorder.first_at(click);
    return double(at / 2 - sample_at_click) / SoundServer::rate;
}

void RecordingLossAtTheStart(benchmark::State& state) {
    if (!setting) {
        state.SkipWithError("no sound server");
        return;
    }
    const QTemporaryDir scratch;
    for (auto _ : state) {
        const std::optional<double> loss = one_recording_loss(scratch);
        if (!loss) {
            state.SkipWithError("the recording's start was not found in what was heard");
            break;
        }
        // A recording that begins before the click has lost nothing.
        state.SetIterationTime(std::max(*loss, 0.0));
    }
}
BENCHMARK(RecordingLossAtTheStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::unique_ptr<Setting> made;
    if (!SoundServer::program().isEmpty()) {
        made = std::make_unique<Setting>();
        if (made->server.wait_ready()) {
            // Before the first use of a sound device, which keeps its server.
            made->server.direct_this_process();
            made->noise = std::make_unique<NoisePlayer>(made->server);
            made->recorder = std::make_unique<ArrivalRecorder>(made->server, "microphone");
            if (made->recorder->wait_started() &&
                testing_support::wait_for([&] { return heard_noise(made->recorder->samples()); },
                                          10000))
                setting = made.get();
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
