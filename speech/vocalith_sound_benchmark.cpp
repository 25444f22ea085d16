// How soon read-aloud speech is heard: from the call that reads a text to its
// first sound at the sink of a sound server the benchmark starts, through the
// machine's audio output as the client reads with it. A single character and
// a sentence, each read several times, beside the same sentence played whole
// as the wave control plays a file and as a sound effect is played. The
// voice's own lead-in of silence before its first sample is given apart and
// counted in the wait.
//
// The sink mixes at most 50 ms ahead, so a new stream starts as soon as on a
// sound card. With --sink_mixes_2s_ahead it is a plain null sink at the
// server's defaults, and with --sink_48k_mono one of one channel at 48 kHz:
// they mix up to two seconds at a time, and their monitor hands on only what
// the sink can no longer take back, so there every way of playing, the
// server's own player too, is heard up to two seconds late.

#include "platform/core/audio_output.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"
#include "platform/widgets/sound.h"
#include "speech/speech_engine.h"
#include "speech/testing/first_sound.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

using testing_support::ArrivalRecorder;
using testing_support::SoundServer;

constexpr std::u16string_view sentence = u"我们每天早上七点起床。";

struct Setting {
    Setting(SoundServer::Mixing mixing, SoundServer::Format format) : server(0, mixing, format) {}

    SoundServer server;
    std::unique_ptr<ArrivalRecorder> recorder;
    std::unique_ptr<vocalith::SpeechEngine> engine;
    QTemporaryDir folder;
};

Setting* setting = nullptr;

// The voice's sound of `text`.
vocalith_testing::Wave wave_of(std::u16string_view text) {
    return vocalith_testing::wave_of(*setting->engine, setting->folder.path(), text);
}

double lead_in_ms(std::u16string_view text) {
    return vocalith_testing::lead_in_ms(wave_of(text));
}

int length_ms(const vocalith_testing::Wave& wave) {
    return static_cast<int>(wave.sound.size() * 1000 / wave.format.average_bytes_per_second);
}

// Times each `start` from its call to its first sound at the sink; `stop`
// silences it again before the next.
void time_first_sound(benchmark::State& state, const std::function<void()>& start,
                      const std::function<void()>& stop) {
    if (!setting) {
        state.SkipWithError("no sound server");
        return;
    }
    for (auto _ : state) {
        stop();
        testing_support::wait(300);
        const auto call = ArrivalRecorder::Clock::now();
        start();
        const double waited_ms = vocalith_testing::ms_to_first_sound(*setting->recorder, call);
        if (waited_ms < 0) {
            state.SkipWithError("no sound came");
            break;
        }
        state.SetIterationTime(waited_ms / 1000);
    }
    stop();
}

// Each reading ends by itself before the next, as a learner listens to the
// end before asking again.
void SpeechToFirstSound(benchmark::State& state, std::u16string_view text) {
    time_first_sound(
        state, [&] { setting->engine->speak(text, vocalith::ReadingMode::text, false); },
        [&] { testing_support::wait(length_ms(wave_of(text))); });
    state.counters["voice_lead_in_ms"] = lead_in_ms(text);
}

// Five readings in a row, each asked for once the one before has ended by
// itself and closed its stream: the first sound of the first and of the
// fifth, which an output that never knew its sound had ended made later and
// later. The time is the fifth's.
void FiveReadingsInARow(benchmark::State& state) {
    if (!setting) {
        state.SkipWithError("no sound server");
        return;
    }
    for (auto _ : state) {
        std::vector<double> waits;
        for (int reading = 0; reading < 5; ++reading) {
            if (!testing_support::wait_for([] { return setting->server.playing_streams() == 0; },
                                           10000)) {
                state.SkipWithError("a reading's stream stayed open");
                return;
            }
            testing_support::wait(300);
            const auto call = ArrivalRecorder::Clock::now();
            setting->engine->speak(u"好", vocalith::ReadingMode::text, false);
            waits.push_back(vocalith_testing::ms_to_first_sound(*setting->recorder, call));
            if (waits.back() < 0) {
                state.SkipWithError("no sound came");
                return;
            }
        }
        state.SetIterationTime(waits.back() / 1000);
        state.counters["first_ms"] = waits.front();
        state.counters["fifth_ms"] = waits.back();
    }
}

// The wave control's way: the output opened and the whole sound written.
void WholeSoundToFirstSound(benchmark::State& state) {
    const vocalith_testing::Wave wave = wave_of(sentence);
    std::unique_ptr<platform::AudioOutput> output = platform::make_audio_output();
    time_first_sound(
        state,
        [&] {
            output->open(wave.format);
            output->write(wave.sound);
        },
        [&] { output->close(); });
    state.counters["voice_lead_in_ms"] = lead_in_ms(sentence);
}

// A plain playback of the same sound by the sound server's own player, which
// asks for no latency: what the client's playback is measured against.
void PlainPlaybackToFirstSound(benchmark::State& state) {
    const vocalith_testing::Wave wave = wave_of(sentence);
    const QString player = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (player.isEmpty()) {
        state.SkipWithError("paplay is not installed");
        return;
    }
    QProcess process;
    time_first_sound(
        state, [&] { process.start(player, {wave.path}); },
        [&] {
            process.kill();
            process.waitForFinished();
        });
    state.counters["voice_lead_in_ms"] = lead_in_ms(sentence);
}

// A sound effect's way, as lessons' sounds are played. It cannot be stopped,
// so the next waits until it has played.
void SoundEffectToFirstSound(benchmark::State& state) {
    const vocalith_testing::Wave wave = wave_of(sentence);
    time_first_sound(
        state, [&] { sndplaysounda(wave.path, snd_async); },
        [&] { testing_support::wait(length_ms(wave)); });
    state.counters["voice_lead_in_ms"] = lead_in_ms(sentence);
}

BENCHMARK_CAPTURE(SpeechToFirstSound, one_character, u"好")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(SpeechToFirstSound, sentence, sentence)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(FiveReadingsInARow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(WholeSoundToFirstSound)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(PlainPlaybackToFirstSound)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(SoundEffectToFirstSound)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
    const QStringList arguments = QCoreApplication::arguments();
    const bool plain = arguments.contains("--sink_mixes_2s_ahead");
    const bool mono_48k = arguments.contains("--sink_48k_mono");
    std::unique_ptr<Setting> made;
    if (!SoundServer::program().isEmpty()) {
        made = std::make_unique<Setting>(plain || mono_48k
                                             ? SoundServer::Mixing::up_to_two_seconds_ahead
                                             : SoundServer::Mixing::at_most_50_ms_ahead,
                                         plain      ? SoundServer::Format::server_defaults
                                         : mono_48k ? SoundServer::Format::mono_48000
                                                    : SoundServer::Format::mono_44100);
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
