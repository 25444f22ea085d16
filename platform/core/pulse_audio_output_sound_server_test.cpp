// The server output at a sound server of the test's own, on the sink kinds a
// desktop has: a plain null sink at the server's defaults, one at 48 kHz with
// one channel, and one that mixes at most 50 ms ahead, as a sound card.

#include "platform/core/audio_input.h"
#include "platform/core/audio_output.h"
#include "platform/core/pulse_audio_output.h"
#include "platform/core/pulse_connection.h"
#include "platform/testing/deaf_sound_server.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"
#include "platform/testing/test_support.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

using namespace std::chrono_literals;
using testing_support::SoundServer;
using Clock = std::chrono::steady_clock;

// A lesson's sentence sound: 22050 Hz, 16 bits, one channel.
constexpr platform::WaveFormat sentence_format{1, 1, 22050, 44100, 2, 16};

QByteArray tone(qint64 bytes, double amplitude = 8000) {
    QByteArray sound(static_cast<qsizetype>(bytes), '\0');
    auto* samples = reinterpret_cast<qint16*>(sound.data());
    for (qint64 i = 0; i < bytes / 2; ++i)
        samples[i] = static_cast<qint16>(amplitude * std::sin(i * 2 * M_PI * 440 / 22050));
    return sound;
}

std::chrono::microseconds length_of(qint64 bytes) {
    return std::chrono::microseconds(bytes * 1'000'000 / sentence_format.average_bytes_per_second);
}

struct Sink {
    const char* name;
    SoundServer::Mixing mixing;
    SoundServer::Format format;
    // How long past its length a sound may end: its wait ends on the
    // stream's drain, which a sink that mixes ahead acknowledges only once it
    // can no longer take the sound back.
    std::chrono::milliseconds margin;
};

const Sink plain{"Plain", SoundServer::Mixing::up_to_two_seconds_ahead,
                 SoundServer::Format::server_defaults, 2500ms};
const Sink mono_48k{"Mono48k", SoundServer::Mixing::up_to_two_seconds_ahead,
                    SoundServer::Format::mono_48000, 2500ms};
const Sink card_like{"CardLike", SoundServer::Mixing::at_most_50_ms_ahead,
                     SoundServer::Format::mono_44100, 400ms};

class ServerOutput : public testing::TestWithParam<std::tuple<Sink, qint64>> {
  protected:
    void start(const Sink& sink) {
        if (SoundServer::program().isEmpty())
            GTEST_SKIP() << "PulseAudio is not installed here (scripts/install-deps.sh installs "
                            "the package pulseaudio, which needs root or sudo)";
        server = std::make_unique<SoundServer>(0, sink.mixing, sink.format);
        ASSERT_TRUE(server->wait_ready());
        server->direct_this_process();
        output = platform::make_pulse_audio_output();
        ASSERT_NE(output, nullptr);
    }

    // Waits for the oldest buffer, no longer than `most`; a wait still
    // running then is ended by closing the output, so that it fails rather
    // than hangs.
    std::optional<bool> wait_played(std::chrono::milliseconds most) {
        auto waited = std::async(std::launch::async, [this] { return output->wait_played(); });
        if (waited.wait_for(most) == std::future_status::ready)
            return waited.get();
        output->close();
        waited.wait();
        return std::nullopt;
    }

    std::unique_ptr<SoundServer> server;
    std::unique_ptr<platform::AudioOutput> output;
};

// Each sound, opened, played to its end and closed as a wave file is, eight
// times in a row (a sink that mixes ahead acknowledges each drain up to two
// seconds late): each wait ends no sooner than the sound's length, within its
// length and the sink's margin, and leaves no stream behind.
TEST_P(ServerOutput, EachWaitEndsWithItsSoundAndLeavesNoStream) {
    const auto& [sink, bytes] = GetParam();
    start(sink);
    if (HasFatalFailure() || IsSkipped())
        return;
    const QByteArray sound = tone(bytes);
    const auto length = length_of(bytes);
    for (int play = 0; play < 8; ++play) {
        SCOPED_TRACE(play);
        ASSERT_TRUE(output->open(sentence_format));
        const auto start = Clock::now();
        ASSERT_TRUE(output->write(sound));
        output->end_of_sound();
        const auto played = wait_played(
            std::chrono::duration_cast<std::chrono::milliseconds>(length + sink.margin));
        const auto waited = Clock::now() - start;
        output->close();
        ASSERT_TRUE(played.has_value()) << "the wait did not end";
        EXPECT_TRUE(*played);
        EXPECT_GE(waited, length - 5ms);
        EXPECT_TRUE(testing_support::wait_for([&] { return server->playing_streams() == 0; }, 5000))
            << "the stream is still open";
    }
}

INSTANTIATE_TEST_SUITE_P(SinksAndLengths, ServerOutput,
                         testing::Combine(testing::Values(plain, mono_48k, card_like),
                                          // Sentences of the sample lesson, lengths that are no
                                          // whole number of microseconds.
                                          testing::Values<qint64>(35'434, 104'922)),
                         [](const testing::TestParamInfo<ServerOutput::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "Bytes";
                         });

class ServerOutputOnACard : public ServerOutput {};

class ServerOutputOnAPlainSink : public ServerOutput {};

// Milliseconds from the first sample louder than `above` to the last, of the
// one channel at `rate` recorded from `from` on.
double loud_span_ms(const QByteArray& samples, qint64 from, int above, int rate) {
    const auto* sample = reinterpret_cast<const qint16*>(samples.constData());
    qint64 first = -1;
    qint64 last = -1;
    for (qint64 i = from; i < samples.size() / 2; ++i) {
        if (std::abs(sample[i]) > above) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? 0 : (last - first + 1) * 1000.0 / rate;
}

// Milliseconds, in 10 ms windows of the one channel at `rate` recorded from
// `from` on, that hold a sample louder than `above`: a loss in the middle
// leaves silence in place, which a span from first to last passes.
int loud_ms(const QByteArray& samples, qint64 from, int above, int rate) {
    const auto* sample = reinterpret_cast<const qint16*>(samples.constData());
    const qint64 window = rate / 100;
    int loud = 0;
    for (qint64 start = from; start + window <= samples.size() / 2; start += window) {
        if (std::any_of(sample + start, sample + start + window,
                        [&](qint16 value) { return std::abs(static_cast<int>(value)) > above; }))
            loud += 10;
    }
    return loud;
}

// Waits until the monitor has handed on `length` of sound from sample `from`
// on: a sink that mixes ahead hands its sound on only once it can no longer
// take it back, seconds after it was mixed.
void settle(const testing_support::ArrivalRecorder& monitor, qint64 from,
            std::chrono::milliseconds length) {
    const qint64 samples = from + length.count() * SoundServer::rate / 1000;
    [[maybe_unused]] const bool settled =
        testing_support::wait_for([&] { return monitor.samples().size() / 2 >= samples; },
                                  static_cast<int>(length.count()) + 10000);
}

// A reading's pieces come one by one as the engine makes them, the first as
// the stream is ready: the stream starts once it holds enough to run on, or
// at the end, and is heard from its first sample to its last. Started with
// the first piece, it ran dry as the next came and the sink, which had mixed
// ahead, lost most of the reading. Three readings of twelve pieces.
TEST_F(ServerOutputOnAPlainSink, PiecesWrittenAsTheyAreMadeAreHeardWholeFromTheFirst) {
    start(plain);
    if (HasFatalFailure() || IsSkipped())
        return;
    testing_support::ArrivalRecorder monitor(*server, "speaker.monitor");
    ASSERT_TRUE(monitor.wait_started());
    constexpr int pieces = 12;
    const QByteArray piece = tone(13'230, 16000); // 300 ms
    for (int reading = 0; reading < 3; ++reading) {
        SCOPED_TRACE(reading);
        const auto call = Clock::now();
        ASSERT_TRUE(output->open(sentence_format));
        testing_support::wait(200);
        for (int i = 0; i < pieces; ++i) {
            ASSERT_TRUE(output->write(piece));
            testing_support::wait(20);
        }
        output->end_of_sound();
        for (int i = 0; i < pieces; ++i)
            ASSERT_EQ(wait_played(6000ms), std::optional(true)) << "piece " << i;
        output->close();
        const qint64 from = monitor.first_at(call);
        settle(monitor, from, pieces * 300ms + 4s);
        EXPECT_GE(loud_ms(monitor.samples(), from, 12000, SoundServer::rate), pieces * 300 - 100);
    }
}

// The stream of a sound runs dry before its last piece, written after a
// gap: the drain starts that piece, which is heard whole before the sound's
// wait ends, and the close right after takes nothing of it back. This sink
// hands on a piece whole even when its stream leaves as soon as the clock
// says the piece was heard, so the test does not hold that the last wait
// ends on the server's own word (PlayedBuffers' tests do), nor how soon.
TEST_F(ServerOutputOnAPlainSink, APieceWrittenAfterTheStreamRanDryIsHeardWholeBeforeItsWaitEnds) {
    start(plain);
    if (HasFatalFailure() || IsSkipped())
        return;
    testing_support::ArrivalRecorder monitor(*server, "speaker.monitor");
    ASSERT_TRUE(monitor.wait_started());
    const QByteArray loud = tone(44'100, 16000);
    for (int reading = 0; reading < 4; ++reading) {
        SCOPED_TRACE(reading);
        const auto call = Clock::now();
        ASSERT_TRUE(output->open(sentence_format));
        // More than the server's prebuffering, so that it starts the stream.
        ASSERT_TRUE(output->write(tone(110'250, 2000)));
        ASSERT_EQ(wait_played(5000ms), std::optional(true));
        testing_support::wait(1000);
        ASSERT_TRUE(output->write(loud));
        output->end_of_sound();
        const auto played = wait_played(6000ms);
        output->close();
        ASSERT_EQ(played, std::optional(true));
        const qint64 from = monitor.first_at(call);
        settle(monitor, from, 4500ms + 4s);
        EXPECT_GE(loud_span_ms(monitor.samples(), from, 12000, SoundServer::rate), 1000 - 50);
    }
}

// A wait ends with false, at once, when the server goes away mid-sound.
TEST_F(ServerOutputOnACard, AWaitEndsFalseWhenTheServerIsKilled) {
    start(card_like);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(output->open(sentence_format));
    ASSERT_TRUE(output->write(tone(441'000))); // 10 s
    testing_support::wait(300);
    server->kill();
    const auto played = wait_played(2000ms);
    ASSERT_TRUE(played.has_value()) << "the wait did not end";
    EXPECT_FALSE(*played);
    EXPECT_FALSE(output->write(tone(4'410)));
    output->close();
}

// Another program moves the stream to another sink, or suspends its sink, in
// the middle of a sound: the wait still ends within the sound's length and a
// little more.
TEST_F(ServerOutputOnACard, AWaitEndsInTimeWhenAnotherProgramMovesTheStreamOrHoldsItsSink) {
    start(card_like);
    if (HasFatalFailure() || IsSkipped())
        return;
    // A card-like sink too, which acknowledges a drain as soon as it has played.
    ASSERT_TRUE(server->pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                               QStringLiteral("sink_name=other"), QStringLiteral("norewinds=1")}));
    const auto stream_index = [this] {
        const auto listed = server->pactl(
            {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        for (const QByteArray& line : listed ? listed->split('\n') : QList<QByteArray>()) {
            if (line.contains("protocol-native"))
                return QString::fromLatin1(line.split('\t').value(0));
        }
        return QString();
    };
    const QStringList moved{QStringLiteral("move-sink-input"), QString(), QStringLiteral("other")};
    const QStringList suspended{QStringLiteral("suspend-sink"), QStringLiteral("speaker"),
                                QStringLiteral("1")};
    for (const QStringList& meddling : {moved, suspended}) {
        SCOPED_TRACE(meddling.join(' ').toStdString());
        ASSERT_TRUE(output->open(sentence_format));
        const auto start = Clock::now();
        ASSERT_TRUE(output->write(tone(44'100))); // 1 s
        output->end_of_sound();
        testing_support::wait(300);
        QStringList arguments = meddling;
        if (arguments[1].isEmpty())
            arguments[1] = stream_index();
        EXPECT_TRUE(server->pactl(arguments));
        const auto played = wait_played(1500ms);
        const auto waited = Clock::now() - start;
        output->close();
        ASSERT_TRUE(played.has_value()) << "the wait did not end";
        EXPECT_TRUE(*played);
        EXPECT_GE(waited, 1s - 5ms);
    }
    server->pactl({QStringLiteral("suspend-sink"), QStringLiteral("speaker"), QStringLiteral("0")});
}

// A pause asked for holds the wait past the sound's length; played on, the
// sound ends.
TEST_F(ServerOutputOnACard, APauseHoldsTheWaitUntilPlayedOn) {
    start(card_like);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_TRUE(output->open(sentence_format));
    ASSERT_TRUE(output->write(tone(22'050))); // 500 ms
    output->end_of_sound();
    output->set_paused(true);
    auto waited = std::async(std::launch::async, [this] { return output->wait_played(); });
    EXPECT_EQ(waited.wait_for(1500ms), std::future_status::timeout);
    output->set_paused(false);
    ASSERT_EQ(waited.wait_for(1500ms), std::future_status::ready);
    EXPECT_TRUE(waited.get());
    output->close();
}

// Each open looks for the server anew. Both outputs are made while the
// server is down, before any other in the process, as in a program started
// before the desktop's sound server: the server's own fails its open at
// once, the one every caller uses plays elsewhere, and once the server is
// back both play on it.
TEST(ServerOutputBeforeTheServer, AnOpenFindsTheServerAsItIsThen) {
    if (SoundServer::program().isEmpty())
        GTEST_SKIP() << "PulseAudio is not installed here";
    SoundServer server(0, card_like.mixing, card_like.format);
    ASSERT_TRUE(server.wait_ready());
    server.direct_this_process();
    server.kill();
    std::unique_ptr<platform::AudioOutput> chosen = platform::make_audio_output();
    std::unique_ptr<platform::ServerAudioOutput> direct = platform::make_pulse_audio_output();
    const auto asked = Clock::now();
    EXPECT_FALSE(direct->open(sentence_format));
    EXPECT_LT(Clock::now() - asked, 1s) << "an open waited for a server that is not there";
    EXPECT_FALSE(direct->found_server());
    EXPECT_FALSE(direct->write(tone(4'410)));
    ASSERT_TRUE(chosen->open(sentence_format));
    chosen->close();

    ASSERT_TRUE(server.restart());
    EXPECT_TRUE(direct->open(sentence_format));
    EXPECT_TRUE(direct->found_server());
    direct->close();
    for (platform::AudioOutput* output :
         {chosen.get(), static_cast<platform::AudioOutput*>(direct.get())}) {
        ASSERT_TRUE(output->open(sentence_format));
        ASSERT_TRUE(output->write(tone(44'100))); // 1 s
        EXPECT_TRUE(testing_support::wait_for([&] { return server.playing_streams() == 1; }, 5000))
            << "the sound did not go to the server";
        auto played = std::async(std::launch::async, [&] { return output->wait_played(); });
        ASSERT_EQ(played.wait_for(2500ms), std::future_status::ready) << "the wait did not end";
        EXPECT_TRUE(played.get());
        output->close();
    }
}

// An open does not wait for a server that takes the connection and never
// answers, so that the window that plays goes on; the sound's wait ends
// false within the server's time to answer.
TEST(ServerOutputAtADeafServer, TheOpenReturnsAtOnceAndTheWaitEndsFalse) {
    const testing_support::DeafSoundServer deaf;
    ASSERT_TRUE(deaf.listening());
    const testing_support::ScopedEnvironment address("PULSE_SERVER", deaf.address());
    auto output = platform::make_pulse_audio_output();
    const auto asked = Clock::now();
    ASSERT_TRUE(output->open(sentence_format));
    EXPECT_LT(Clock::now() - asked, 500ms) << "the open waited for the server's answer";
    ASSERT_TRUE(output->write(tone(4'410)));
    auto waited = std::async(std::launch::async, [&] { return output->wait_played(); });
    ASSERT_EQ(waited.wait_for(platform::PulseConnection::answer_wait + 3s),
              std::future_status::ready)
        << "the wait did not end";
    EXPECT_FALSE(waited.get());
    EXPECT_FALSE(output->write(tone(4'410)));
    output->close();
}

// Nor does a recording's open: the input is gone within the server's time to
// answer, never having been ready, and Qt's own lookup of devices, which
// waits far longer at such a server, is never made.
TEST(ServerInputAtADeafServer, TheOpenReturnsAtOnceAndTheInputIsGoneWithinTheAnswerWait) {
    const testing_support::DeafSoundServer deaf;
    ASSERT_TRUE(deaf.listening());
    const testing_support::ScopedEnvironment address("PULSE_SERVER", deaf.address());
    const auto asked = Clock::now();
    auto input = platform::make_audio_input();
    ASSERT_TRUE(input->open(sentence_format));
    EXPECT_LT(Clock::now() - asked, 500ms) << "the open waited for the server's answer";
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return input->gone(); },
        static_cast<int>(
            std::chrono::milliseconds(platform::PulseConnection::answer_wait + 1500ms).count())));
    EXPECT_FALSE(input->ready());
    input->close();
}

} // namespace
