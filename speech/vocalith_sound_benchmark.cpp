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
// the sink can no longer take back. When a new stream makes such a sink take
// back nearly all it had mixed, the monitor hands on nothing for up to two
// seconds, so a single iteration may read that late although the sink played
// the sound at once: the sound's first sample follows the last one heard
// before the call with no silence between, and the stream's wait ends with
// its length.
//
// A long sound, as the follow read replays a learner's recording, twenty
// times through the client's output and twenty through the server's own
// player, in turns, while busy threads load the machine (--load_threads=N,
// 16 unless told): how many reach their end at the sink, each heard to
// within 100 ms of its length. The same for a sentence (about 3.7 s) and a
// long text (about 17 s) read piece by piece through the speech engine, as
// the tools bar reads, beside the server's own player given the reading's
// sound whole.
//
// A lesson page's ▶ is played by the web engine, not by the client's output:
// the same sentence's file in a page of the lesson page view, from the
// learner's click to its first sound. The engine's own switches, such as
// --audio-buffer-size, are given through QTWEBENGINE_CHROMIUM_FLAGS.

#include "platform/core/audio_output.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"
#include "platform/testing/wave_bytes.h"
#include "platform/web/lesson_page_view.h"
#include "platform/web/web_browser.h"
#include "platform/widgets/sound.h"
#include "speech/speech_engine.h"
#include "speech/testing/first_sound.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>
#include <QtEndian>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testing_support::ArrivalRecorder;
using testing_support::SoundServer;

constexpr std::u16string_view sentence = u"我们每天早上七点起床。";
constexpr std::u16string_view long_text =
    u"我们每天早上七点起床。吃了早饭以后，我们一起去学校上课。"
    u"中午我们在学校的食堂吃饭，下午四点半放学回家。";

struct Setting {
    Setting(SoundServer::Mixing mixing, SoundServer::Format format) : server(0, mixing, format) {}

    SoundServer server;
    std::unique_ptr<ArrivalRecorder> recorder;
    std::unique_ptr<vocalith::SpeechEngine> engine;
    QTemporaryDir folder;
    // Made with the first page's benchmark, and gone before the server.
    std::unique_ptr<platform::LessonPageView> page;
};

Setting* setting = nullptr;
int load_threads = 16;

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

// Threads that keep processors busy for as long as they live.
class BusyThreads {
  public:
    explicit BusyThreads(int count) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                std::uint64_t spin = 0;
                while (!stop_.load(std::memory_order_relaxed))
                    benchmark::DoNotOptimize(++spin);
            });
    }
    ~BusyThreads() {
        stop_ = true;
        for (std::thread& thread : threads_)
            thread.join();
    }
    BusyThreads(const BusyThreads&) = delete;
    BusyThreads& operator=(const BusyThreads&) = delete;

  private:
    std::atomic<bool> stop_ = false;
    std::vector<std::thread> threads_;
};

// The first and last sample louder than the voice's quiet, from `from` on;
// none in silence.
std::optional<std::pair<qint64, qint64>> loud_bounds(const QByteArray& samples, qint64 from) {
    qint64 first = -1;
    qint64 last = -1;
    for (qint64 i = from; 2 * i + 1 < samples.size(); ++i) {
        if (std::abs(qFromLittleEndian<qint16>(samples.constData() + 2 * i)) > 1000) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return std::nullopt;
    return std::make_pair(first, last);
}

// Milliseconds from the first loud sample of 16-bit samples at `rate`, from
// `from` on, to the last.
double loud_span_ms(const QByteArray& samples, qint64 from, int rate) {
    const auto bounds = loud_bounds(samples, from);
    return bounds ? (bounds->second - bounds->first + 1) * 1000.0 / rate : 0;
}

// What the sink handed on after `call`, once two and a half seconds have
// passed since `ended` (a monitor hands on what its sink mixed ahead that much
// later): milliseconds from the call to its first loud sample and from that to
// its last, in the sink's own time.
struct Heard {
    double start_ms = 0;
    double span_ms = 0;
};

Heard heard(ArrivalRecorder::Clock::time_point call, ArrivalRecorder::Clock::time_point ended) {
    const ArrivalRecorder& recorder = *setting->recorder;
    // A monitor that stopped handing samples on leaves the sound as far as it came.
    [[maybe_unused]] const bool settled = testing_support::wait_for(
        [&] {
            return recorder.arrival(std::numeric_limits<qint64>::max()) >=
                   ended + std::chrono::milliseconds(2500);
        },
        10000);
    const qint64 from = recorder.first_at(call);
    const auto bounds = loud_bounds(recorder.samples(), from);
    if (!bounds)
        return {};
    return {(bounds->first - from) * 1000.0 / SoundServer::rate,
            (bounds->second - bounds->first + 1) * 1000.0 / SoundServer::rate};
}

// Twenty rounds while busy threads load the machine, each playing the sound
// once through the client and once through the server's own player, in
// turns: how many of each the sink hands on whole, to within 100 ms of
// `length_ms`, and the shortest.
void count_whole_plays(benchmark::State& state, double length_ms,
                       const std::function<void()>& client, const std::function<void()>& plain) {
    for (auto _ : state) {
        const BusyThreads load(load_threads);
        int client_ends = 0;
        int plain_ends = 0;
        double client_shortest_ms = length_ms;
        double plain_shortest_ms = length_ms;
        for (int round = 0; round < 20; ++round) {
            for (const bool through_client : {true, false}) {
                testing_support::wait(300);
                const auto call = ArrivalRecorder::Clock::now();
                through_client ? client() : plain();
                const Heard sound = heard(call, ArrivalRecorder::Clock::now());
                const double heard = sound.span_ms;
                const bool whole = heard >= length_ms - 100;
                // Whether a short one lost its start or its end.
                if (!whole)
                    std::fprintf(stderr,
                                 "%s round %d: first sound %.0f ms after the call, %.0f ms "
                                 "of sound\n",
                                 through_client ? "client" : "paplay", round, sound.start_ms,
                                 heard);
                (through_client ? client_ends : plain_ends) += whole ? 1 : 0;
                double& shortest = through_client ? client_shortest_ms : plain_shortest_ms;
                shortest = std::min(shortest, heard);
            }
        }
        state.counters["client_whole_of_20"] = client_ends;
        state.counters["paplay_whole_of_20"] = plain_ends;
        state.counters["client_shortest_ms"] = client_shortest_ms;
        state.counters["paplay_shortest_ms"] = plain_shortest_ms;
        state.counters["length_ms"] = length_ms;
        state.counters["load_threads"] = load_threads;
    }
}

// The sound server's own player where the benchmark has a server; otherwise
// the benchmark is skipped with the reason and the text is empty.
QString server_and_its_player(benchmark::State& state) {
    if (!setting) {
        state.SkipWithError("no sound server");
        return {};
    }
    const QString player = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (player.isEmpty())
        state.SkipWithError("paplay is not installed");
    return player;
}

// The server's own player, played to its end.
std::function<void()> plain_play(const QString& player, const QString& file) {
    return [player, file] {
        QProcess process;
        process.start(player, {file});
        process.waitForFinished(60000);
    };
}

void LongSoundsReachTheirEnd(benchmark::State& state) {
    const QString player = server_and_its_player(state);
    if (player.isEmpty())
        return;
    // A learner's recording: one channel at 44100 Hz, 3.9 s.
    const platform::WaveFormat format{1, 1, SoundServer::rate, 2 * SoundServer::rate, 2, 16};
    const QByteArray sound = testing_support::tone_samples(440, SoundServer::rate, 171'990);
    const QString file = QDir(setting->folder.path()).filePath(QStringLiteral("long.wav"));
    QFile written(file);
    if (!written.open(QIODevice::WriteOnly) ||
        written.write(testing_support::wave_bytes(format, sound)) < 0) {
        state.SkipWithError("the sound's file cannot be written");
        return;
    }
    written.close();
    std::unique_ptr<platform::AudioOutput> output = platform::make_audio_output();
    count_whole_plays(
        state, loud_span_ms(sound, 0, SoundServer::rate),
        [&] {
            output->open(format);
            output->write(sound);
            output->wait_played();
            output->close();
        },
        plain_play(player, file));
}

// A text read aloud as the tools bar reads it, piece by piece through the
// speech engine, beside the server's own player given the same sound whole;
// each reading is over once its stream has closed. A sentence fits whole in
// what the engine queues ahead, a long text runs on while it plays.
void ReadingsReachTheirEnd(benchmark::State& state, std::u16string_view text) {
    const QString player = server_and_its_player(state);
    if (player.isEmpty())
        return;
    const vocalith_testing::Wave wave = wave_of(text);
    count_whole_plays(
        state, loud_span_ms(wave.sound, 0, static_cast<int>(wave.format.samples_per_second)),
        [&] {
            setting->engine->speak(text, vocalith::ReadingMode::text, false);
            testing_support::wait(length_ms(wave));
            if (!testing_support::wait_for([] { return setting->server.playing_streams() == 0; },
                                           30000))
                state.SkipWithError("a reading's stream stayed open");
        },
        plain_play(player, wave.path));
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

// A lesson page as the course's pages play their sentences, with the ▶ at a
// known place and a way to silence what it played.
constexpr char page_html[] = R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><script>
var sounds = [];
function play(file) { var sound = new Audio(file); sounds.push(sound); sound.play(); }
function stopSounds() { sounds.forEach(function (sound) { sound.pause(); }); sounds = []; }
</script></head>
<body style="margin: 0"><button id="play" onclick="play('%1')"
  style="position: fixed; left: 0; top: 0; width: 80px; height: 80px">&#9654;</button></body></html>
)page";
const QPoint play_button(40, 40);

// The lesson page view showing a page whose ▶ plays `wave`; null when the
// page did not load.
platform::LessonPageView* page_playing(const vocalith_testing::Wave& wave) {
    if (!setting->page) {
        const QString page = QDir(setting->folder.path()).filePath(QStringLiteral("page.html"));
        QFile file(page);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(
                QString::fromLatin1(page_html).arg(QFileInfo(wave.path).fileName()).toUtf8()) < 0)
            return nullptr;
        file.close();
        setting->page = std::make_unique<platform::LessonPageView>();
        setting->page->set_bridge_folders({setting->folder.path()});
        setting->page->resize(400, 300);
        setting->page->show();
        setting->page->navigate(platform::PageAddress(page));
    }
    platform::LessonPageView* view = setting->page.get();
    return testing_support::wait_for([&] { return view->page_loaded(); },
                                     testing_support::page_wait_ms)
               ? view
               : nullptr;
}

// What the server says of the latencies of a client's stream playing into the
// sink, in milliseconds: its buffer's and the sink's; none while none plays.
std::optional<std::pair<double, double>> playing_stream_latencies() {
    const auto listed =
        setting->server.pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!listed)
        return std::nullopt;
    const QString text = QString::fromUtf8(*listed);
    const auto buffer =
        QRegularExpression(QStringLiteral("Buffer Latency: (\\d+) usec")).match(text);
    const auto sink = QRegularExpression(QStringLiteral("Sink Latency: (\\d+) usec")).match(text);
    if (!buffer.hasMatch() || !sink.hasMatch())
        return std::nullopt;
    return std::make_pair(buffer.captured(1).toDouble() / 1000, sink.captured(1).toDouble() / 1000);
}

// Pauses what the page played, noting first what the server said of its
// stream; with `closed`, waits until the engine has closed that stream too.
bool stop_page_sound(benchmark::State& state, platform::LessonPageView& view, bool closed) {
    if (const auto latencies = playing_stream_latencies()) {
        state.counters["buffer_latency_ms"] = latencies->first;
        state.counters["sink_latency_ms"] = latencies->second;
    }
    view.run_page_script(QStringLiteral("stopSounds()"));
    if (!closed)
        return true;
    QElapsedTimer closing;
    closing.start();
    if (!testing_support::wait_for([] { return setting->server.playing_streams() == 0; }, 60000))
        return false;
    state.counters["closed_after_ms"] = double(closing.elapsed());
    return true;
}

// The page's ▶ clicked as the learner clicks it, the sound paused before the
// next click; with `closed`, the next click waits until the engine has closed
// its stream at the server, as after a pause of the learner's.
void PagePlayToFirstSound(benchmark::State& state, bool closed) {
    if (!setting) {
        state.SkipWithError("no sound server");
        return;
    }
    const vocalith_testing::Wave wave = wave_of(sentence);
    platform::LessonPageView* view = page_playing(wave);
    if (!view) {
        state.SkipWithError("the page did not load");
        return;
    }
    QWidget* input = view->view()->focusProxy();
    time_first_sound(
        state, [&] { QTest::mouseClick(input, Qt::LeftButton, {}, play_button); },
        [&] {
            if (!stop_page_sound(state, *view, closed))
                state.SkipWithError("the engine kept its stream");
        });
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
BENCHMARK(LongSoundsReachTheirEnd)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(ReadingsReachTheirEnd, sentence, sentence)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(ReadingsReachTheirEnd, long_text, long_text)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(PagePlayToFirstSound, stream_kept, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK_CAPTURE(PagePlayToFirstSound, stream_closed, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::prepare_web_engine();
    QApplication application(argc, argv);
    QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
    const QStringList arguments = QCoreApplication::arguments();
    const bool plain = arguments.contains("--sink_mixes_2s_ahead");
    const bool mono_48k = arguments.contains("--sink_48k_mono");
    for (const QString& argument : arguments) {
        if (argument.startsWith(QStringLiteral("--load_threads=")))
            load_threads = argument.section('=', 1).toInt();
    }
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
