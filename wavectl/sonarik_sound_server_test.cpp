#include "platform/testing/deaf_sound_server.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"
#include "platform/testing/test_support.h"
#include "wavectl/sonarik.h"
#include "wavectl/wave_file.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int tone_hertz = 440;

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
    if (testing_support::SoundServer::program().isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed here (scripts/install-deps.sh installs the "
                        "package pulseaudio, which needs root or sudo)";
    testing_support::SoundServer server(tone_hertz);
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
    EXPECT_NEAR(rising_crossing_hertz(wave.data, testing_support::SoundServer::rate), tone_hertz,
                tone_hertz * 0.02);
    EXPECT_GT(root_mean_square(wave.data), 3000);
}

// A wave control of this process recording the tone from a sound server
// that the test kills (kill -9) during the recording.
class SonarikServerKilled : public testing::Test {
  protected:
    void SetUp() override {
        if (testing_support::thread_checker_runs)
            GTEST_SKIP() << testing_support::thread_checker_blind_to_sound_server;
        if (testing_support::SoundServer::program().isEmpty())
            GTEST_SKIP() << "PulseAudio is not installed here";
        server.emplace(tone_hertz);
        ASSERT_TRUE(server->wait_ready());
        server->direct_this_process();
        control.emplace();
        QObject::connect(&*control, &Sonarik::RecStart, [this] { events << "RecStart"; });
        QObject::connect(&*control, &Sonarik::RecStop, [this] { events << "RecStop"; });
    }

    // Starts a recording and waits until it holds `blocks` blocks.
    void record_blocks(int blocks) {
        events.clear();
        control->RECstart();
        ASSERT_TRUE(testing_support::wait_for([&] { return events == QStringList{"RecStart"}; }));
        ASSERT_TRUE(testing_support::wait_for(
            [&] { return control->GetLength() >= blocks * Sonarik::block_bytes / 2; }, 10000));
    }

    // The recording saved as a file holds the tone, in whole or in part.
    void expect_saved_tone(qint64 least_bytes) {
        ASSERT_EQ(control->SaveFile(scratch.filePath(QStringLiteral("recording.wav"))), 1);
        const sonarik::LoadedWave wave =
            sonarik::read_wave_file(scratch.filePath(QStringLiteral("recording.wav")));
        ASSERT_EQ(wave.status, 1);
        EXPECT_EQ(wave.format, sonarik::recording_format);
        EXPECT_GE(wave.data.size(), least_bytes);
        EXPECT_NEAR(rising_crossing_hertz(wave.data, testing_support::SoundServer::rate),
                    tone_hertz, tone_hertz * 0.02);
    }

    // Kills the server during a recording of two blocks: the host hears
    // that it stopped, and it keeps what came before.
    void kill_while_recording() {
        record_blocks(2);
        server->kill();
        ASSERT_TRUE(testing_support::wait_for([&] { return events.contains("RecStop"); }, 3000));
        EXPECT_EQ(events, (QStringList{"RecStart", "RecStop"}));
        EXPECT_FALSE(control->recording());
        expect_saved_tone(2 * Sonarik::block_bytes);
    }

    std::optional<testing_support::SoundServer> server;
    std::optional<Sonarik> control;
    QStringList events;
    QTemporaryDir scratch;
};

TEST_F(SonarikServerKilled, TheRecordingEndsKeptAndANewOneWorksOnceTheServerIsBack) {
    kill_while_recording();
    ASSERT_TRUE(server->restart());
    record_blocks(1);
    control->RECstop();
    ASSERT_TRUE(testing_support::wait_for([&] { return events.contains("RecStop"); }));
    expect_saved_tone(Sonarik::block_bytes);
}

TEST_F(SonarikServerKilled, WhileTheServerStaysDownANewRecordingBeepsAndStartsNothing) {
    kill_while_recording();
    const testing_support::RecordingSounds sounds;
    events.clear();
    control->RECstart();
    // Events a start fires are queued behind it: once this one has run, any
    // would have.
    bool queued_ran = false;
    QMetaObject::invokeMethod(
        &*control, [&] { queued_ran = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(testing_support::wait_for([&] { return queued_ran; }));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(control->recording());
    EXPECT_EQ(sounds.beeps(), 1);
}

// A sound server that takes the connection and never answers holds the
// window's thread for none of a recording's start: the call returns at once,
// and the beep comes within the server's time to answer, with no event.
TEST(SonarikAtADeafServer, ARecordingsStartReturnsAtOnceAndBeepsWithinTheAnswerWait) {
    if (testing_support::thread_checker_runs)
        GTEST_SKIP() << testing_support::thread_checker_blind_to_sound_server;
    const testing_support::DeafSoundServer deaf;
    ASSERT_TRUE(deaf.listening());
    const testing_support::ScopedEnvironment address("PULSE_SERVER", deaf.address());
    const testing_support::RecordingSounds sounds;
    Sonarik control;
    QStringList events;
    QObject::connect(&control, &Sonarik::RecStart, [&] { events << "RecStart"; });
    QObject::connect(&control, &Sonarik::RecStop, [&] { events << "RecStop"; });
    using Clock = std::chrono::steady_clock;
    const auto asked = Clock::now();
    control.RECstart();
    EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(500))
        << "the start waited for the server's answer";
    // The server's time to answer is two seconds.
    ASSERT_TRUE(testing_support::wait_for([&] { return sounds.beeps() > 0; }, 3500));
    EXPECT_EQ(sounds.beeps(), 1);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(control.recording());
}

} // namespace
