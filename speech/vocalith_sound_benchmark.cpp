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
// player, in turns, on a quiet machine and while busy programs load it
// (--load_processes=N, 16 unless told; --rounds=N for other than twenty):
// how many reach the sink whole and how soon each was first heard, by a
// recorder of the sink's monitor in a process of its own. The same for a
// sentence (about 3.7 s) and a long text (about 17 s) read piece by piece
// through the speech engine, as the tools bar reads, beside the server's own
// player given the reading's sound whole.
//
// A lesson page's ▶ is played by the web engine, not by the client's output:
// the same sentence's file in a page of the lesson page view, from the
// learner's click to its first sound. The engine's own switches, such as
// --audio-buffer-size, are given through QTWEBENGINE_CHROMIUM_FLAGS.

#include "platform/core/audio_output.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/loud_windows.h"
#include "platform/testing/outside_recorder.h"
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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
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
    // The same monitor recorded in a process of its own into `folder`, for
    // the counts of whole plays.
    std::unique_ptr<testing_support::OutsideRecorder> outside;
    // Made with the first page's benchmark, and gone before the server.
    std::unique_ptr<platform::LessonPageView> page;
};

Setting* setting = nullptr;
int load_processes = 16;
int rounds = 20;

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

// Programs that keep processors busy for as long as they live, each a
// process of its own beside the benchmark, the sound server, the players and
// the recorder, which they slow alike.
class BusyProcesses {
  public:
    explicit BusyProcesses(int count) {
        for (int i = 0; i < count; ++i) {
            processes_.push_back(std::make_unique<QProcess>());
            processes_.back()->start(QStringLiteral("sh"),
                                     {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        }
    }
    ~BusyProcesses() {
        for (const std::unique_ptr<QProcess>& process : processes_) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    BusyProcesses(const BusyProcesses&) = delete;
    BusyProcesses& operator=(const BusyProcesses&) = delete;

  private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

// The machine's load average over the last minute; the machine is shared.
double load_average() {
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readLine().split(' ').value(0).toDouble() : -1;
}

// The middle of `values`, or of its two middle ones; none of none.
double median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// What the outside recorder heard of one program's plays.
struct PlaysHeard {
    int whole = 0;
    int fewest_loud_windows = std::numeric_limits<int>::max();
    std::vector<double> first_sound_ms;
    std::vector<double> first_sound_in_sink_ms;

    void count(const testing_support::HeardPlay& play) {
        whole += play.whole ? 1 : 0;
        fewest_loud_windows = std::min(fewest_loud_windows, play.loud_windows);
        if (play.first_sound_ms >= 0) {
            first_sound_ms.push_back(play.first_sound_ms);
            first_sound_in_sink_ms.push_back(play.first_sound_in_sink_ms);
        }
    }
    void report(benchmark::State& state, const std::string& name) const {
        state.counters[name + "_whole"] = whole;
        state.counters[name + "_fewest_loud_windows"] = fewest_loud_windows;
        report_times(state, name + "_first_sound", first_sound_ms);
        report_times(state, name + "_first_sound_in_sink", first_sound_in_sink_ms);
    }
    static void report_times(benchmark::State& state, const std::string& name,
                             const std::vector<double>& times_ms) {
        state.counters[name + "_median_ms"] = median(times_ms);
        state.counters[name + "_max_ms"] =
            times_ms.empty() ? -1 : *std::max_element(times_ms.begin(), times_ms.end());
    }
};

// Rounds (twenty unless told), quiet or while busy programs load the machine
// (state.range(0)), each playing `sound` once through the client and once
// through the server's own player, in turns; then what the outside recorder
// heard of each, from its call to the next one's (`heard_play`). Each play
// comes a second after the one before has ended, so that a monitor that
// hands on in bursts has handed on its end before the next call.
void count_whole_plays(benchmark::State& state, const vocalith_testing::Wave& wave,
                       const std::function<void()>& client, const std::function<void()>& plain) {
    const auto sound = testing_support::samples_of(wave.sound);
    const int sound_rate = static_cast<int>(wave.format.samples_per_second);
    const int sound_windows = testing_support::loud_windows(sound, sound_rate);
    for (auto _ : state) {
        struct Play {
            ArrivalRecorder::Clock::time_point call;
            bool through_client;
        };
        std::vector<Play> plays;
        double lowest_load = load_average();
        double highest_load = lowest_load;
        {
            const BusyProcesses load(state.range(0) ? load_processes : 0);
            for (int round = 0; round < rounds; ++round) {
                for (const bool through_client : {true, false}) {
                    testing_support::wait(1000);
                    plays.push_back({ArrivalRecorder::Clock::now(), through_client});
                    through_client ? client() : plain();
                    lowest_load = std::min(lowest_load, load_average());
                    highest_load = std::max(highest_load, load_average());
                }
            }
        }
        // A monitor hands on what its sink mixed ahead up to two seconds late.
        const auto ended = ArrivalRecorder::Clock::now();
        testing_support::OutsideRecorder& recorder = *setting->outside;
        if (!testing_support::wait_for(
                [&] {
                    return recorder.arrivals().arrival(std::numeric_limits<qint64>::max()) >=
                           ended + std::chrono::milliseconds(2500);
                },
                10000)) {
            state.SkipWithError("the outside recorder stopped");
            return;
        }
        const testing_support::SoundArrivals& heard = recorder.arrivals();
        PlaysHeard client_plays;
        PlaysHeard plain_plays;
        for (std::size_t i = 0; i < plays.size(); ++i) {
            const auto play = testing_support::heard_play(
                heard, plays[i].call,
                i + 1 < plays.size() ? plays[i + 1].call
                                     : ArrivalRecorder::Clock::time_point::max(),
                SoundServer::rate, sound, sound_rate);
            (plays[i].through_client ? client_plays : plain_plays).count(play);
            std::fprintf(
                stderr,
                "%s round %zu: first sound %.0f ms after the call (%.0f ms in the sink), %d of "
                "%d loud windows%s\n",
                plays[i].through_client ? "client" : "paplay", i / 2, play.first_sound_ms,
                play.first_sound_in_sink_ms, play.loud_windows, sound_windows,
                play.whole ? "" : ", not whole");
        }
        client_plays.report(state, "client");
        plain_plays.report(state, "paplay");
        state.counters["sound_loud_windows"] = sound_windows;
        state.counters["plays_each"] = rounds;
        state.counters["load_processes"] = state.range(0) ? load_processes : 0;
        state.counters["load_average_low"] = lowest_load;
        state.counters["load_average_high"] = highest_load;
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
    const vocalith_testing::Wave wave{
        QDir(setting->folder.path()).filePath(QStringLiteral("long.wav")), format,
        testing_support::tone_samples(440, SoundServer::rate, 171'990)};
    QFile written(wave.path);
    if (!written.open(QIODevice::WriteOnly) ||
        written.write(testing_support::wave_bytes(format, wave.sound)) < 0) {
        state.SkipWithError("the sound's file cannot be written");
        return;
    }
    written.close();
    std::unique_ptr<platform::AudioOutput> output = platform::make_audio_output();
    count_whole_plays(
        state, wave,
        [&] {
            output->open(format);
            output->write(wave.sound);
            output->wait_played();
            output->close();
        },
        plain_play(player, wave.path));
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
    if (wave.format.channels != 1 || wave.format.bits_per_sample != 16) {
        state.SkipWithError("the voice's sound is not one channel of 16 bits");
        return;
    }
    count_whole_plays(
        state, wave,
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
BENCHMARK(LongSoundsReachTheirEnd)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ArgName("loaded")
    ->Arg(0)
    ->Arg(1);
BENCHMARK_CAPTURE(ReadingsReachTheirEnd, sentence, sentence)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ArgName("loaded")
    ->Arg(0)
    ->Arg(1);
BENCHMARK_CAPTURE(ReadingsReachTheirEnd, long_text, long_text)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->ArgName("loaded")
    ->Arg(0)
    ->Arg(1);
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
        if (argument.startsWith(QStringLiteral("--load_processes=")))
            load_processes = argument.section('=', 1).toInt();
        if (argument.startsWith(QStringLiteral("--rounds=")))
            rounds = argument.section('=', 1).toInt();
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
            made->outside = std::make_unique<testing_support::OutsideRecorder>(
                QStringLiteral(SOURCE_RECORDER_PROGRAM), made->server, "speaker.monitor",
                made->folder.path());
            if (made->recorder->wait_started() && made->outside->wait_started()) {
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
