#include "speech/speech_engine.h"

#include "platform/testing/fake_speaker.h"
#include "platform/testing/test_support.h"
#include "speech/testing/recording_output.h"
#include "speech/testing/voice_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using vocalith::ReadingMode;
using vocalith::SpeechEngine;
using vocalith_testing::tone;
using Positions = std::vector<std::pair<std::size_t, std::size_t>>;

// A window bound to the engine that keeps the positions posted to it.
class PositionWindow {
  public:
    WindowHandle handle() const { return port_.handle(); }
    // The positions posted since the last take, in order.
    Positions take() {
        QCoreApplication::processEvents();
        return std::exchange(posted_, {});
    }

  private:
    QObject owner_;
    Positions posted_;
    platform::WindowPort port_{&owner_,
                               [this](unsigned message, std::uintptr_t w, std::intptr_t l) {
                                   if (message == wm_user)
                                       posted_.emplace_back(w, static_cast<std::size_t>(l));
                                   return 0L;
                               }};
};

class ReadingTest : public testing::Test {
  protected:
    ReadingTest() {
        folder.write(QStringLiteral("zylib.txt"),
                     vocalith_testing::lexicon_file({
                         {u"你", u"ni3"},
                         {u"好", u"hao3"},
                         {u"你好", u"ni3 hao3"},
                         {u"学", u"xue2"},
                         {u"习", u"xi2"},
                         {u"学习", u"xue2 xi2"},
                         {u"中文", u"zhong1 wen2"}, // listed, but the voice has no sound
                         {u"文", u"wen2"},
                         {u"你好你好你", u"ni3 hao3 ni3 hao3 ni3"},
                         {u"学习学习学习", u"xue2 xi2 xue2 xi2 xue2 xi2"},
                     }));
        folder.write(QStringLiteral("voice.xssl"),
                     vocalith_testing::voice_file({{u"ni3", tone(800, 'n')},
                                                   {u"hao3", tone(900, 'h')},
                                                   {u"xue2", tone(1000, 'x')},
                                                   {u"xi2", tone(1100, 'i')},
                                                   {u"ma5", tone(400, 'm')}}));
        engine = std::make_unique<SpeechEngine>(speaker.factory());
        engine->bind(window.handle());
    }

    // Reads the text to its end: the positions posted, in order.
    Positions read_through(std::u16string_view text, ReadingMode mode, bool notify = true) {
        engine->speak(text, mode, notify);
        while (speaker.play_next()) {
        }
        return window.take();
    }

    testing_support::ScratchFolder folder;
    testing_support::FakeSpeaker speaker;
    PositionWindow window;
    std::unique_ptr<SpeechEngine> engine;
};

TEST_F(ReadingTest, EachPositionIsPostedWhenItsPieceStartsToPlay) {
    engine->speak(u"你好，学习中文习", ReadingMode::text, true);
    EXPECT_EQ(window.take(), (Positions{{0, 2}}));
    const std::vector<QByteArray> pieces{tone(760, 'n') + tone(900, 'h'),
                                         tone(950, 'x') + tone(1100, 'i'), tone(1100, 'i')};
    EXPECT_EQ(speaker.written(), pieces);

    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(window.take(), (Positions{{3, 2}}));
    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(window.take(), (Positions{{7, 1}}));
    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(window.take(), Positions{});
    EXPECT_FALSE(speaker.play_next());
    EXPECT_EQ(speaker.written(), pieces);
}

TEST_F(ReadingTest, PiecesAreTheLongestSoundedWordsOrSyllablesBetweenBlanks) {
    struct Case {
        std::u16string_view text;
        ReadingMode mode;
        Positions expected;
    };
    const Case cases[] = {
        {u"", ReadingMode::text, {}},
        {u"x你 好。", ReadingMode::text, {{1, 1}, {3, 1}}},
        {u"中文", ReadingMode::text, {}},
        {u"你好你好你好", ReadingMode::text, {{0, 5}, {5, 1}}},
        {u"学习学习学习", ReadingMode::text, {{0, 2}, {2, 2}, {4, 2}}},
        {u"你好学习你好学习你好", ReadingMode::text, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}}},
        {u"你好\r\n学习\t你\r\n\r\n好", ReadingMode::text, {{0, 2}, {4, 2}, {7, 1}, {12, 1}}},
        {u"ni3 hao3", ReadingMode::pinyin, {{0, 3}, {4, 4}}},
        {u"ni3  hao3", ReadingMode::pinyin, {{0, 3}, {5, 4}}},
        {u"ni3 zhong1 hao3 ", ReadingMode::pinyin, {{0, 3}, {11, 4}}},
        {u"你好 ma5", ReadingMode::pinyin, {{3, 3}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_through(c.text, c.mode), c.expected) << std::u16string(c.text).size();
}

// Writes `bytes` into the named pipe once a reader has opened it, waiting
// for one up to five seconds; false when none came or the write fell short.
bool write_to_reader(const QString& pipe, const QByteArray& bytes) {
    const QDeadlineTimer bound(5000);
    int descriptor;
    while ((descriptor = ::open(QFile::encodeName(pipe).constData(),
                                O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
           errno == ENXIO && !bound.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (descriptor < 0)
        return false;
    const bool written =
        ::write(descriptor, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(descriptor);
    return written;
}

// The engine reads its files on a thread of its own, from the folder that
// was current as it was made: a reading asked for at once waits for them.
// The lexicon comes through a pipe only once the current folder has
// changed, so the voice library is opened after that, whatever the threads'
// pace.
TEST_F(ReadingTest, AReadingAskedForAsTheEngineIsMadeWaitsForTheFilesOfItsFolder) {
    engine.reset(); // done with the lexicon file
    const QByteArray lexicon = folder.read(QStringLiteral("zylib.txt"));
    const QString pipe = folder.file(QStringLiteral("zylib.txt"));
    ASSERT_TRUE(QFile::remove(pipe));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    engine = std::make_unique<SpeechEngine>(speaker.factory());
    engine->bind(window.handle());
    const testing_support::ScratchFolder elsewhere;
    ASSERT_TRUE(write_to_reader(pipe, lexicon)) << "the engine never opened its lexicon";
    EXPECT_EQ(read_through(u"你好学习", ReadingMode::text), (Positions{{0, 2}, {2, 2}}));
}

TEST_F(ReadingTest, TheSilentCallsAndAnUnboundWindowPlayTheSameAndPostNothing) {
    read_through(u"你好学习", ReadingMode::text);
    const auto heard = speaker.written();
    ASSERT_EQ(heard.size(), 2u);

    speaker.clear_written();
    EXPECT_EQ(read_through(u"你好学习", ReadingMode::text, false), Positions{});
    EXPECT_EQ(speaker.written(), heard);

    speaker.clear_written();
    engine->bind(0);
    EXPECT_EQ(read_through(u"你好学习", ReadingMode::text), Positions{});
    EXPECT_EQ(speaker.written(), heard);
}

// The fixture's pieces last under 30 ms each, so the buffers the player
// allows bound what waits.
TEST_F(ReadingTest, ElevenPiecesWaitAheadAndEachHeardOneIsReplaced) {
    engine->speak(std::u16string(20, u'你'), ReadingMode::text, true);
    EXPECT_EQ(speaker.written().size(), 11u);
    EXPECT_EQ(window.take(), (Positions{{0, 1}}));
    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(speaker.written().size(), 12u);
    EXPECT_EQ(speaker.waiting(), 11u);
    EXPECT_EQ(window.take(), (Positions{{1, 1}}));
    EXPECT_FALSE(speaker.sound_ended());
    while (speaker.written().size() < 20)
        ASSERT_TRUE(speaker.play_next());
    EXPECT_TRUE(speaker.sound_ended());
}

TEST_F(ReadingTest, ASecondReadingSilencesTheFirst) {
    engine->speak(u"你好，学习中文习", ReadingMode::text, true);
    EXPECT_EQ(window.take(), (Positions{{0, 2}}));
    engine->speak(u"习你", ReadingMode::text, true);
    EXPECT_EQ(speaker.waiting(), 2u); // the first reading's buffers are gone
    EXPECT_EQ(window.take(), (Positions{{0, 1}}));
    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(window.take(), (Positions{{1, 1}}));
    ASSERT_TRUE(speaker.play_next());
    EXPECT_FALSE(speaker.play_next());
    EXPECT_EQ(window.take(), Positions{});
}

TEST_F(ReadingTest, AStopSilencesTheReadingAndNothingFollows) {
    engine->speak(u"你好，学习中文习", ReadingMode::text, true);
    ASSERT_TRUE(speaker.play_next());
    window.take();
    engine->stop();
    EXPECT_FALSE(speaker.is_open());
    EXPECT_FALSE(speaker.play_next());
    EXPECT_EQ(window.take(), Positions{});
}

TEST_F(ReadingTest, WhenTheOutputRefusesTheFormatOnlyTheFirstPositionIsPosted) {
    speaker.refuse_format();
    EXPECT_EQ(read_through(u"你好，学习中文习", ReadingMode::text), (Positions{{0, 2}}));
    EXPECT_TRUE(speaker.written().empty());
}

TEST_F(ReadingTest, AWaveExportLeavesTheReadingWhereItWas) {
    engine->speak(u"你好，学习中文习", ReadingMode::text, true);
    EXPECT_EQ(engine->convert_text_to_wav(u"export.wav", u"学习"), 1);
    EXPECT_EQ(window.take(), (Positions{{0, 2}}));
    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(window.take(), (Positions{{3, 2}}));
}

// Three seconds of sound wait ahead of what plays, more than a sound server
// mixes ahead, and the output learns where the reading ends as soon as its
// last piece is queued.
TEST(ReadingAhead, ThreeSecondsOfSoundWaitAheadAndTheOutputIsToldOfTheEnd) {
    testing_support::ScratchFolder folder;
    folder.write(QStringLiteral("zylib.txt"), vocalith_testing::lexicon_file({{u"你", u"ni3"}}));
    const QByteArray second = tone(vocalith_testing::fixture_format.average_bytes_per_second, 'n');
    folder.write(QStringLiteral("voice.xssl"), vocalith_testing::voice_file({{u"ni3", second}}));
    testing_support::FakeSpeaker speaker;
    SpeechEngine engine(speaker.factory());

    engine.speak(u"你你你你你你", ReadingMode::text, false);
    EXPECT_EQ(speaker.written().size(), 3u);
    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(speaker.written().size(), 4u);
    EXPECT_EQ(speaker.waiting(), 3u);
    ASSERT_TRUE(speaker.play_next());
    EXPECT_FALSE(speaker.sound_ended());
    ASSERT_TRUE(speaker.play_next());
    EXPECT_EQ(speaker.written().size(), 6u);
    EXPECT_TRUE(speaker.sound_ended());

    engine.speak(u"你你", ReadingMode::text, false);
    EXPECT_TRUE(speaker.sound_ended());
}

TEST(ReadingWithoutVoice, PlaysAndPostsNothing) {
    testing_support::ScratchFolder folder;
    folder.write(QStringLiteral("zylib.txt"), vocalith_testing::lexicon_file({{u"你", u"ni3"}}));
    testing_support::FakeSpeaker speaker;
    SpeechEngine engine(speaker.factory());
    PositionWindow window;
    engine.bind(window.handle());
    engine.speak(u"你你", ReadingMode::text, true);
    engine.speak(u"ni3", ReadingMode::pinyin, true);
    engine.stop();
    EXPECT_EQ(window.take(), Positions{});
    EXPECT_TRUE(speaker.written().empty());
}

TEST(ReadingInRealTime, AStopEndsTheReadingWithoutWaitingForTheSound) {
    testing_support::ScratchFolder folder;
    folder.write(QStringLiteral("zylib.txt"), vocalith_testing::lexicon_file({{u"长", u"chang2"}}));
    // At 2 bytes a second, a sound of ten seconds, as long as a syllable may
    // sound: the stop cannot wait for it to finish.
    const platform::WaveFormat slow{1, 1, 1, 2, 2, 16};
    const QByteArray sound = tone(20, 'c');
    folder.write(QStringLiteral("voice.xssl"),
                 vocalith::build_voice_library({u"慢", u"Slow", slow}, {{u"chang2", sound}}));
    vocalith_testing::RecordingOutputs outputs(platform::make_silent_audio_output);
    PositionWindow window;
    {
        SpeechEngine engine(outputs.factory());
        engine.bind(window.handle());
        // The first piece is more than the sound kept ahead.
        engine.speak(u"长长", ReadingMode::text, true);
        EXPECT_EQ(outputs.written(), (std::vector{sound}));

        engine.stop();
        EXPECT_FALSE(outputs.is_open());
        // The playback thread has left its wait for good: it has ended.
        EXPECT_EQ(outputs.waits_in_progress(), 0);
        EXPECT_EQ(outputs.waits_ended(), 1);
        EXPECT_EQ(window.take(), (Positions{{0, 1}}));

        engine.speak(u"长", ReadingMode::text, true);
        EXPECT_TRUE(outputs.is_open());
        EXPECT_EQ(outputs.written().size(), 2u);
        EXPECT_EQ(window.take(), (Positions{{0, 1}}));
    }
    // Going away in the middle of a reading ends it too.
    EXPECT_FALSE(outputs.is_open());
    EXPECT_EQ(outputs.waits_in_progress(), 0);
    EXPECT_EQ(outputs.waits_ended(), 2);
    EXPECT_EQ(window.take(), Positions{});
}

} // namespace
