// How soon read-aloud speech is heard: from the call that reads a text to its
// first sound at the sink of a sound server the benchmark starts, through the
// machine's audio output as the client reads with it. A single character and
// a sentence, each read several times; the voice's own lead-in of silence
// before its first sample is given apart and counted in the wait. The
// server's sink is a null sink, which while idle mixes silence up to two
// seconds ahead and, when a stream asking for a short latency comes, takes
// back no more than that latency: the first sound then waits behind the
// silence mixed before it, where a sound card would take back all it had not
// played.

#include "platform/audio_output.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"
#include "speech/speech_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using testing_support::ArrivalRecorder;

struct Setting {
    testing_support::SoundServer server{0};
    std::unique_ptr<ArrivalRecorder> recorder;
    std::unique_ptr<vocalith::SpeechEngine> engine;
};

Setting* setting = nullptr;

// The index of the first sample from `from` on that is not silence; -1 when
// all are.
qint64 first_sound(const QByteArray& pcm16, qint64 from) {
    for (qint64 i = from; 2 * i + 1 < pcm16.size(); ++i) {
        if (qFromLittleEndian<qint16>(pcm16.constData() + 2 * i) != 0)
            return i;
    }
    return -1;
}

// Milliseconds of silence the voice's sound of `text` starts with.
double lead_in_ms(std::u16string_view text) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("text.wav"));
    setting->engine->convert_text_to_wav(path.toStdU16String(), text);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray wave = file.readAll();
    constexpr qsizetype header_bytes = 58;
    const quint32 rate = qFromLittleEndian<quint32>(wave.constData() + 24);
    const qint64 first = first_sound(wave.mid(header_bytes), 0);
    return first < 0 || rate == 0 ? 0 : first * 1000.0 / rate;
}

void SpeechToFirstSound(benchmark::State& state, std::u16string_view text) {
    if (!setting) {
        state.SkipWithError("no sound server");
        return;
    }
    ArrivalRecorder& recorder = *setting->recorder;
    for (auto _ : state) {
        setting->engine->stop();
        testing_support::wait(300);
        const auto click = ArrivalRecorder::Clock::now();
        setting->engine->speak(text, vocalith::ReadingMode::text, false);
        const qint64 from = recorder.first_at(click);
        qint64 heard = -1;
        if (!testing_support::wait_for(
                [&] { return (heard = first_sound(recorder.samples(), from)) >= 0; }, 10000)) {
            state.SkipWithError("no sound came");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(recorder.arrival(heard) - click).count());
    }
    setting->engine->stop();
    state.counters["voice_lead_in_ms"] = lead_in_ms(text);
}
BENCHMARK_CAPTURE(SpeechToFirstSound, one_character, u"好")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(SpeechToFirstSound, sentence, u"我们每天早上七点起床。")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
    std::unique_ptr<Setting> made;
    if (!testing_support::SoundServer::program().isEmpty()) {
        made = std::make_unique<Setting>();
        if (made->server.wait_ready()) {
            // Before the first use of a sound device, which keeps its server.
            made->server.direct_this_process();
            made->recorder = std::make_unique<ArrivalRecorder>(made->server, "speaker.monitor");
            if (made->recorder->wait_started()) {
                made->engine =
                    std::make_unique<vocalith::SpeechEngine>(platform::make_audio_output);
                setting = made.get();
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
