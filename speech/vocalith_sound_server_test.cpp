// Read-aloud speech through the machine's own audio output, at a sound
// server of the test's own whose sink is a plain null sink, as on a machine
// without a sound card.

#include "platform/core/audio_output.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/loud_windows.h"
#include "platform/testing/outside_recorder.h"
#include "platform/testing/sound_server.h"
#include "platform/testing/test_support.h"
#include "platform/testing/wave_bytes.h"
#include "speech/speech_engine.h"
#include "speech/testing/first_sound.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using testing_support::ArrivalRecorder;
using testing_support::SoundServer;

class SpeechAtASoundServer : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (SoundServer::program().isEmpty())
            return;
        server = new SoundServer(0);
        if (!server->wait_ready())
            return;
        // Before this process's first use of a sound device, which keeps
        // the server it found.
        server->direct_this_process();
        recorder = new ArrivalRecorder(*server, "speaker.monitor");
        QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
    }

    static void TearDownTestSuite() {
        delete recorder;
        delete server;
        recorder = nullptr;
        server = nullptr;
    }

    void SetUp() override {
        if (!recorder)
            GTEST_SKIP() << "PulseAudio is not installed here (scripts/install-deps.sh installs "
                            "the package pulseaudio, which needs root or sudo)";
        ASSERT_TRUE(recorder->wait_started());
        engine = std::make_unique<vocalith::SpeechEngine>(platform::make_audio_output);
        ASSERT_GT(engine->library_count(), 0u) << "no voice in " MORIVANTA_APP_DIR;
    }

    static int playing_streams() { return server->playing_streams(); }

    // The latency the server's sink is set to, in microseconds; -1 when it
    // cannot be read.
    static long long sink_latency_us() {
        const auto listed = server->pactl({QStringLiteral("list"), QStringLiteral("sinks")});
        const QRegularExpression configured(QStringLiteral("configured (\\d+) usec"));
        const auto match = configured.match(listed ? QString::fromUtf8(*listed) : QString());
        return match.hasMatch() ? match.captured(1).toLongLong() : -1;
    }

    // The threads of this process.
    static qsizetype threads() {
        return QDir(QStringLiteral("/proc/self/task"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
            .size();
    }

    static SoundServer* server;
    static ArrivalRecorder* recorder;
    std::unique_ptr<vocalith::SpeechEngine> engine;
};

SoundServer* SpeechAtASoundServer::server = nullptr;
ArrivalRecorder* SpeechAtASoundServer::recorder = nullptr;

// An idle reader keeps no stream open at the server, which would keep a
// sound card awake and make the next reading wait behind what it mixed, and
// no thread whose timer feeds one.
TEST_F(SpeechAtASoundServer, AReadingHoldsTheSoundServersStreamOnlyUntilItEnds) {
    ASSERT_EQ(playing_streams(), 0);
    // The sound system's own threads come with the first stream and stay.
    qsizetype idle_threads = 0;
    for (int reading = 0; reading < 2; ++reading) {
        SCOPED_TRACE(reading);
        // Long enough for the server's control program to find its stream
        // on a busy machine.
        engine->speak(u"我们每天早上七点起床。", vocalith::ReadingMode::text, false);
        EXPECT_TRUE(testing_support::wait_for([] { return playing_streams() == 1; }, 5000));
        EXPECT_TRUE(testing_support::wait_for([] { return playing_streams() == 0; }, 10000))
            << "the reading's stream is still open";
        if (reading == 0) {
            idle_threads = threads();
            continue;
        }
        // The output's own thread, with its timer, is gone.
        EXPECT_TRUE(testing_support::wait_for([&] { return threads() <= idle_threads; }, 5000))
            << threads() << " threads, " << idle_threads << " after the first reading";
    }
    // A stopped reading closes its stream as well.
    engine->speak(u"我们每天早上七点起床。", vocalith::ReadingMode::text, false);
    EXPECT_TRUE(testing_support::wait_for([] { return playing_streams() == 1; }, 5000));
    engine->stop();
    EXPECT_TRUE(testing_support::wait_for([] { return playing_streams() == 0; }, 5000));
}

// A sink that has mixed ahead takes back, for a new stream, no more than the
// latency that stream leaves it: a reading that asked for a short one would be
// heard only after the silence mixed before it came. A reading leaves the
// sink's latency as it found it, as the server's own player does.
TEST_F(SpeechAtASoundServer, AReadingLeavesTheSinksLatencyAsItWas) {
    const long long idle = sink_latency_us();
    ASSERT_GT(idle, 0);
    engine->speak(u"我们每天早上七点起床。", vocalith::ReadingMode::text, false);
    ASSERT_TRUE(testing_support::wait_for([] { return playing_streams() == 1; }, 5000));
    EXPECT_GT(sink_latency_us(), idle * 9 / 10) << "idle " << idle << " us";
    engine->stop();
}

// On a sink that mixes little ahead, as a sound card does, a reading is heard
// as soon as the same sound played by the server's own player.
TEST_F(SpeechAtASoundServer, AReadingIsHeardAsSoonAsAPlainPlayback) {
    const QString player = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (player.isEmpty())
        GTEST_SKIP() << "paplay is not installed here";
    SoundServer card_like(0, SoundServer::Mixing::at_most_50_ms_ahead);
    ASSERT_TRUE(card_like.wait_ready());
    card_like.direct_this_process();
    const auto back_to_suites_server = qScopeGuard([] { server->direct_this_process(); });
    ArrivalRecorder heard(card_like, "speaker.monitor");
    ASSERT_TRUE(heard.wait_started());
    QTemporaryDir folder;
    const vocalith_testing::Wave wave = vocalith_testing::wave_of(*engine, folder.path(), u"好");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    card_like.direct_clients(environment);

    // The median of a few tries, each after the last has ended.
    const auto median_ms = [&](const std::function<void()>& play) {
        std::vector<double> waits;
        for (int i = 0; i < 5; ++i) {
            testing_support::wait(700);
            const auto call = ArrivalRecorder::Clock::now();
            play();
            waits.push_back(vocalith_testing::ms_to_first_sound(heard, call, 5000));
        }
        std::sort(waits.begin(), waits.end());
        return waits[waits.size() / 2];
    };
    const double speech =
        median_ms([&] { engine->speak(u"好", vocalith::ReadingMode::text, false); });
    const double plain = median_ms([&] {
        QProcess paplay;
        paplay.setProcessEnvironment(environment);
        paplay.start(player, {wave.path});
        paplay.waitForFinished(5000);
    });
    ASSERT_GE(speech, 0) << "the reading was not heard";
    ASSERT_GE(plain, 0) << "the plain playback was not heard";
    EXPECT_LT(speech, 150);
    EXPECT_LT(speech, plain + 120) << "plain playback " << plain << " ms";
}

// 10 ms windows of one channel at `rate` that hold a tone far above any
// voice's sound (a sharp bend between three samples), wherever speech
// overlaps it.
int high_tone_windows(std::span<const std::int16_t> samples, int rate) {
    int windows = 0;
    for (std::size_t from = 1; from + 1 < samples.size(); from += rate / 100) {
        const std::size_t to = std::min(samples.size() - 1, from + rate / 100);
        for (std::size_t i = from; i < to; ++i) {
            if (std::abs(samples[i - 1] - 2 * samples[i] + samples[i + 1]) > 15000) {
                ++windows;
                break;
            }
        }
    }
    return windows;
}

// Another program's sound that starts as a reading ends, while its last
// words play or as its stream drains and leaves, is heard whole: the
// reading's end takes nothing from the sink's mix.
TEST_F(SpeechAtASoundServer, AnotherProgramsSoundStartedAsAReadingEndsIsHeardWhole) {
    const QString player = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    if (player.isEmpty())
        GTEST_SKIP() << "paplay is not installed here";
    // A sink that takes back nothing it mixed, so that its monitor hands on
    // all that played.
    SoundServer card_like(0, SoundServer::Mixing::at_most_50_ms_ahead,
                          SoundServer::Format::mono_48000);
    ASSERT_TRUE(card_like.wait_ready());
    card_like.direct_this_process();
    const auto back_to_suites_server = qScopeGuard([] { server->direct_this_process(); });
    QTemporaryDir folder;
    testing_support::OutsideRecorder heard(QStringLiteral(SOURCE_RECORDER_PROGRAM), card_like,
                                           "speaker.monitor", folder.path());
    ASSERT_TRUE(heard.wait_started());
    constexpr std::u16string_view text = u"早上好。";
    const vocalith_testing::Wave reading = vocalith_testing::wave_of(*engine, folder.path(), text);
    const auto reading_length = std::chrono::milliseconds(
        reading.sound.size() * 1000 / (2 * qsizetype(reading.format.samples_per_second)));
    constexpr int tone_rate = 48000;
    const QByteArray tone = testing_support::tone_samples(15000, tone_rate, tone_rate / 2);
    const QString tone_file = folder.filePath(QStringLiteral("tone.wav"));
    {
        QFile file(tone_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testing_support::wave_bytes({1, 1, tone_rate, tone_rate * 2, 2, 16}, tone));
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    card_like.direct_clients(environment);
    const int tone_windows = high_tone_windows(testing_support::samples_of(tone), tone_rate);

    struct Round {
        int after_sound_ms; // from the end of the reading's sound
        ArrivalRecorder::Clock::time_point tone_call;
    };
    std::vector<Round> rounds;
    for (const int after_sound_ms : {-300, -100, 0, 100, 250, 500, 1000})
        rounds.push_back({after_sound_ms, {}});
    for (Round& round : rounds) {
        testing_support::wait(500);
        const auto call = ArrivalRecorder::Clock::now();
        engine->speak(text, vocalith::ReadingMode::text, false);
        const auto moment = call + reading_length + std::chrono::milliseconds(round.after_sound_ms);
        testing_support::wait(static_cast<int>(
            std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                       moment - ArrivalRecorder::Clock::now())
                                       .count())));
        round.tone_call = ArrivalRecorder::Clock::now();
        QProcess paplay;
        paplay.setProcessEnvironment(environment);
        paplay.start(player, {tone_file});
        ASSERT_TRUE(paplay.waitForFinished(10000));
        testing_support::wait(1000);
    }
    const auto last = ArrivalRecorder::Clock::now();
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return heard.arrivals().arrival(std::numeric_limits<qint64>::max()) >= last; }, 5000))
        << "the recorder stopped";
    const testing_support::SoundArrivals& recording = heard.arrivals();
    const auto samples = testing_support::samples_of(recording.samples());
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        const auto from = static_cast<std::size_t>(recording.first_at(rounds[i].tone_call));
        const auto to = static_cast<std::size_t>(
            recording.first_at(i + 1 < rounds.size() ? rounds[i + 1].tone_call : last));
        EXPECT_GE(high_tone_windows(samples.subspan(from, to - from), SoundServer::rate),
                  tone_windows - testing_support::loud_windows_missed_at_most)
            << "the tone started " << rounds[i].after_sound_ms << " ms from the reading's end, of "
            << tone_windows << " windows";
    }
}

// The speech library, loaded by name as the client loads it, ends its
// reading's output with the program's other parts, while the application
// object still runs: quitting during a reading or after one ends cleanly.
TEST_F(SpeechAtASoundServer, AProgramThatReadAloudQuitsCleanly) {
    for (const char* when : {"during", "after"}) {
        SCOPED_TRACE(when);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        server->direct_clients(environment);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        const auto started = ArrivalRecorder::Clock::now();
        program.start(QStringLiteral(VOCALITH_QUIT_PROBE), {QString::fromLatin1(when)});
        // The program's start and its voice's load come first.
        EXPECT_GE(vocalith_testing::ms_to_first_sound(*recorder, started, 30000), 0)
            << "the program read nothing aloud";
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
}

// The library's one engine, which the tools bar and the options window read
// through, may be made while the desktop's sound server is not yet up, or
// restarting: once the server answers, the next reading plays there.
TEST(SpeechBeforeTheSoundServer, AnEngineMadeWhileNoServerAnswersReadsAtTheServerOnceItIsUp) {
    if (SoundServer::program().isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed here";
    const testing_support::ScopedEnvironment server_address("PULSE_SERVER", {});
    const testing_support::ScopedEnvironment client_config("PULSE_CLIENTCONFIG", {});
    const QString folder = QDir::currentPath();
    const auto back_to_folder = qScopeGuard([&] { QDir::setCurrent(folder); });
    QDir::setCurrent(QStringLiteral(MORIVANTA_APP_DIR));
    SoundServer server(0, SoundServer::Mixing::at_most_50_ms_ahead);
    ASSERT_TRUE(server.wait_ready());
    server.direct_this_process();
    server.kill();

    vocalith::SpeechEngine engine(platform::make_audio_output);
    ASSERT_GT(engine.library_count(), 0u) << "no voice in " MORIVANTA_APP_DIR;
    engine.speak(u"好", vocalith::ReadingMode::text, false);
    engine.stop();

    ASSERT_TRUE(server.restart());
    ArrivalRecorder heard(server, "speaker.monitor");
    ASSERT_TRUE(heard.wait_started());
    const auto call = ArrivalRecorder::Clock::now();
    engine.speak(u"我们每天早上七点起床。", vocalith::ReadingMode::text, false);
    EXPECT_TRUE(testing_support::wait_for([&] { return server.playing_streams() == 1; }, 5000))
        << "the reading opened no stream at the server";
    EXPECT_GE(vocalith_testing::ms_to_first_sound(heard, call, 5000), 0)
        << "the reading was not heard";
    engine.stop();
}

} // namespace
