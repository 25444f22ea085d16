/*
 * Tests the wave control with a fake speaker and a fake microphone, so that the test decides when
 * a device takes, plays, refuses or loses sound. The fixture writes the control's events as text
 * into one list, and the tests compare the whole list, which checks order and number together.
 * Start and stop events arrive through the event loop after the call that caused them has
 * returned, so a test waits for them before it looks at what the devices hold. Sound gets into the
 * control either from a real file in a scratch folder or block by block from the microphone.
 */
#include "wavectl/sonarik.h"

#include "platform/core/runtime_error.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "platform/testing/test_support.h"
#include "wavectl/testing/member_call.h"
#include "wavectl/testing/pcm_samples.h"
#include "wavectl/wave_file.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::FakeMicrophone;
using testing_support::FakeSpeaker;

using sonarik_testing::mono8;
using sonarik_testing::stereo16;

class SonarikTest : public testing::Test {
  protected:
    // The events with an argument are logged with it, so a pause shows as "RECpauseA 1" and a
    // resume as "RECpauseA 0".
    SonarikTest() {
        connect_event(&Sonarik::ReadStart, "ReadStart");
        connect_event(&Sonarik::ReadStop, "ReadStop");
        connect_event(&Sonarik::RecStart, "RecStart");
        connect_event(&Sonarik::RecStop, "RecStop");
        QObject::connect(control.get(), &Sonarik::RECpauseA, [this](bool state) {
            events << QStringLiteral("RECpauseA %1").arg(state);
        });
        QObject::connect(control.get(), &Sonarik::WVGetData,
                         [this](const QString& data) { events << "WVGetData " + data; });
    }

    // The lambda keeps the bare pointer `name`, so callers must pass text that outlives the
    // control, as string literals do.
    void connect_event(void (Sonarik::*signal)(), const char* name) {
        QObject::connect(control.get(), signal, [this, name] { events << name; });
    }

    // A loaded sound of `bytes` in `format`.
    void load(const QByteArray& bytes, const sonarik::WaveFormatRecord& format = mono8) {
        // A failed ASSERT leaves this helper only; the calling test runs on with the failure
        // recorded.
        ASSERT_EQ(sonarik::write_wave_file(folder.file("sound.wav"), format, bytes), 1);
        ASSERT_EQ(control->OpenFile(folder.file("sound.wav")), 1);
    }

    // Gives true as soon as the list matches, so a surplus event that comes later goes unseen
    // here. Tests that must rule one out cause a further event and compare again.
    bool events_become(const QStringList& expected) {
        return testing_support::wait_for([&] { return events == expected; }, 2000);
    }

    // Hands the control `blocks` blocks and waits until it holds them.
    void record_blocks(int blocks) {
        // Taken before the capture, so the helper also works on a recording that already holds
        // samples. The length counts 16-bit mono samples, hence two bytes for each.
        const qsizetype before = control->GetLength();
        ASSERT_TRUE(microphone.capture(QByteArray(blocks * Sonarik::block_bytes, '\x11')));
        EXPECT_TRUE(testing_support::wait_for(
            [&] { return control->GetLength() == before + blocks * Sonarik::block_bytes / 2; }));
    }

    testing_support::ScratchFolder folder;
    testing_support::RecordingSounds sounds;
    FakeSpeaker speaker;
    FakeMicrophone microphone;
    // Declared after the fakes, so it is built when they exist and destroyed before them.
    std::unique_ptr<Sonarik> control =
        std::make_unique<Sonarik>(nullptr, SonarikDevices{speaker.factory(), microphone.factory()});
    QStringList events;
};

TEST_F(SonarikTest, PlayFiresReadStartAfterItReturnsAndReadStopWhenTheSoundHasPlayed) {
    load("abc");
    control->play();
    // Still empty here: play has returned and the event loop has not yet run.
    EXPECT_TRUE(events.isEmpty());
    ASSERT_TRUE(events_become({"ReadStart"}));
    EXPECT_EQ(speaker.written(), std::vector<QByteArray>{"abc"});
    // Lets the device finish the one buffer it holds, which is what ends the playback.
    ASSERT_TRUE(speaker.play_next());
    EXPECT_TRUE(events_become({"ReadStart", "ReadStop"}));
    EXPECT_FALSE(speaker.is_open());
}

TEST_F(SonarikTest, AStoppedOrReplacedPlaybackEndsInOneReadStop) {
    load("abc");
    control->play();
    ASSERT_TRUE(events_become({"ReadStart"}));
    // Loading a sound ends the playback of the one it replaces, even when it is the same file.
    EXPECT_EQ(control->OpenFile(folder.file("sound.wav")), 1);
    EXPECT_EQ(events.size(), 1); // the ReadStop comes after OpenFile has returned
    ASSERT_TRUE(events_become({"ReadStart", "ReadStop"}));
    control->play();
    // A playback stopped this early still gives its ReadStop, though its ReadStart is never fired.
    control->stop(); // before it has begun
    ASSERT_TRUE(events_become({"ReadStart", "ReadStop", "ReadStop"}));
    control->stop(); // nothing plays
    // A ReadStop of that stop would come before the next playback's start.
    control->play();
    EXPECT_TRUE(events_become({"ReadStart", "ReadStop", "ReadStop", "ReadStart"}));
    // Ended by the host, not by a failing device.
    EXPECT_EQ(sounds.beeps(), 0);
    EXPECT_FALSE(control->playback_failed());
}

// A host that plays the sound again while it plays hears it from its start
// and gets one ReadStop, when that playback has played through.
TEST_F(SonarikTest, PlayingAgainWhileItPlaysStartsTheSoundOverWithOneReadStop) {
    load("abc");
    control->play();
    // Takes the place of the waiting playback, so the two calls give one ReadStart and one buffer.
    control->play(); // before the first has begun
    ASSERT_TRUE(events_become({"ReadStart"}));
    EXPECT_EQ(speaker.written().size(), 1u);
    // Without this the buffer of the first playback would be counted with the two of the replay
    // below.
    speaker.clear_written();
    control->replay(2); // while it plays
    // An end of the replaced playback would have come before the new start.
    ASSERT_TRUE(events_become({"ReadStart", "ReadStart"}));
    EXPECT_EQ(speaker.written().size(), 2u) << "the new playback plays its own count";
    for (int time = 0; time < 2; ++time)
        ASSERT_TRUE(speaker.play_next());
    ASSERT_TRUE(events_become({"ReadStart", "ReadStart", "ReadStop"}));

    // When the sound cannot start over, the playback it replaced ends.
    control->play();
    ASSERT_TRUE(events_become({"ReadStart", "ReadStart", "ReadStop", "ReadStart"}));
    // From here on the device turns the sound down, so the next play ends the running playback and
    // adds a ReadStop without a ReadStart.
    speaker.refuse_format();
    control->play();
    ASSERT_TRUE(events_become({"ReadStart", "ReadStart", "ReadStop", "ReadStart", "ReadStop"}));
}

TEST_F(SonarikTest, ReplayPlaysTheSoundItsCountOfTimesAndTheNextPlayOnce) {
    load("abc");
    control->replay(3);
    ASSERT_TRUE(events_become({"ReadStart"}));
    // All three repeats are handed over at the start, before the first has played. ReadStop then
    // waits for the last of them.
    EXPECT_EQ(speaker.written().size(), 3u);
    for (int time = 0; time < 3; ++time)
        ASSERT_TRUE(speaker.play_next());
    ASSERT_TRUE(events_become({"ReadStart", "ReadStop"}));
    speaker.clear_written();
    // The play that follows at once replaces this one before it begins, and its own count of one
    // holds: a single buffer is written.
    control->replay(-1);
    control->play();
    ASSERT_TRUE(events_become({"ReadStart", "ReadStop", "ReadStart"}));
    EXPECT_EQ(speaker.written().size(), 1u);
}

TEST_F(SonarikTest, StopEndsThePlaybackAndPauseHoldsItWithoutAnEvent) {
    load("abc");
    control->play();
    ASSERT_TRUE(events_become({"ReadStart"}));
    control->pause();
    EXPECT_TRUE(speaker.is_paused());
    // A paused device finishes no buffer, so the playback cannot run out while it is held.
    EXPECT_FALSE(speaker.play_next());
    // pause is a toggle: the second call lets the sound go on.
    control->pause();
    EXPECT_FALSE(speaker.is_paused());
    control->stop();
    // The list holds nothing for either call of pause.
    EXPECT_TRUE(events_become({"ReadStart", "ReadStop"}));
    EXPECT_FALSE(speaker.is_open());
}

TEST_F(SonarikTest, AnOutputThatRefusesTheSoundBeepsAndFiresNothing) {
    // Set before the load, which still succeeds: the device is asked for its consent when the
    // sound is played, not when it is opened.
    speaker.refuse_format();
    load("abc");
    control->play();
    ASSERT_TRUE(testing_support::wait_for([&] { return sounds.beeps() == 1; }));
    // Delivers whatever is still posted, so that the empty list below means no event rather than
    // one not yet seen.
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(SonarikTest, RecordingKeepsTheWholeBlocksThatArrivedBeforeTheStop) {
    control->RECstart();
    EXPECT_TRUE(events.isEmpty());
    ASSERT_TRUE(events_become({"RecStart"}));
    // With nothing recorded yet the duration is -1, not 0.
    EXPECT_EQ(control->GetTimeCount(), -1);
    record_blocks(3);
    // These 100 bytes do not fill a block, and RECstop drops them: neither the length nor the
    // saved file below has them.
    ASSERT_TRUE(microphone.capture(QByteArray(100, '\x22'))); // the block being filled
    control->RECstop();
    ASSERT_TRUE(events_become({"RecStart", "RecStop"}));
    EXPECT_FALSE(microphone.is_open());
    EXPECT_EQ(control->GetLength(), 3 * Sonarik::block_bytes / 2);
    // Three blocks of 16384 bytes are 49152 bytes, which at 88200 bytes a second last about 0.557
    // seconds.
    EXPECT_DOUBLE_EQ(control->GetTimeCount(), 3 * 16384 / 88200.0);
    EXPECT_EQ(control->GetFormat(), 44100);
    EXPECT_EQ(control->GetBPS(), 16);

    ASSERT_EQ(control->SaveFile(folder.file("mine.wav")), 1);
    const sonarik::LoadedWave saved = sonarik::read_wave_file(folder.file("mine.wav"));
    EXPECT_EQ(saved.format, sonarik::recording_format);
    EXPECT_EQ(saved.data, QByteArray(3 * Sonarik::block_bytes, '\x11'));
}

// A device or sound server that goes away ends the recording as a stop
// would, keeping the part block too, while paused as well as running.
TEST_F(SonarikTest, ALostInputEndsTheRecordingWithAllItGatheredAndANewOneMayStart) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        // Both passes use the same control, so the second also shows that a recording starts from
        // an empty sound and not behind the last one.
        events.clear();
        control->RECstart();
        ASSERT_TRUE(events_become({"RecStart"}));
        record_blocks(2);
        ASSERT_TRUE(microphone.capture(QByteArray(100, '\x22')));
        // Pausing already hands over the part block, so in this pass the 100 bytes must not be
        // added again when the input goes.
        if (paused)
            control->RECpause(true);
        microphone.lose();
        // Looks for RecStop alone, as the paused pass has a pause event in the list as well.
        ASSERT_TRUE(testing_support::wait_for([&] { return events.contains("RecStop"); }, 2000));
        EXPECT_EQ(events.count("RecStop"), 1);
        EXPECT_FALSE(microphone.is_open());
        EXPECT_FALSE(control->recording());
        // Two blocks and 100 bytes are 2 * 16384 + 100 = 32868 bytes, or 16434 samples.
        EXPECT_EQ(control->GetLength(), Sonarik::block_bytes + 50);
        control->RECstop(); // no second RecStop
        ASSERT_EQ(control->SaveFile(folder.file("mine.wav")), 1);
        const sonarik::LoadedWave saved = sonarik::read_wave_file(folder.file("mine.wav"));
        EXPECT_EQ(saved.format, sonarik::recording_format);
        EXPECT_EQ(saved.data,
                  QByteArray(2 * Sonarik::block_bytes, '\x11') + QByteArray(100, '\x22'));
    }
    // A RecStop posted by the needless RECstop above would land in the cleared list ahead of
    // RecStart and fail the check.
    events.clear();
    control->RECstart();
    EXPECT_TRUE(events_become({"RecStart"}));
    EXPECT_TRUE(microphone.is_open());
}

TEST_F(SonarikTest, ARecordingStoppedBeforeItsFirstBlockIsEmptyAndANewOneMayStart) {
    control->RECstart();
    control->RECstop();
    // The recording has already been stopped, so this call adds no second RecStop.
    control->RECstop();
    // RecStart is still delivered, and first, although the stop came before the event loop ran.
    ASSERT_TRUE(events_become({"RecStart", "RecStop"}));
    EXPECT_EQ(control->GetLength(), 0);
    // An empty recording has length 0 but duration -1, so the two cannot stand in for each other.
    EXPECT_EQ(control->GetTimeCount(), -1);
    control->RECstart();
    EXPECT_TRUE(events_become({"RecStart", "RecStop", "RecStart"}));
}

TEST_F(SonarikTest, WhileRecordingNoSecondRecordingStartsAndNoFileLoads) {
    load("abc");
    control->RECstart();
    ASSERT_TRUE(events_become({"RecStart"}));
    record_blocks(1);
    // Has no effect on the recording under way: no event follows and the block it holds stays.
    control->RECstart();
    // Refused with -1, the same answer as for a bad file, and the length below shows that the
    // recorded samples are kept.
    EXPECT_EQ(control->OpenFile(folder.file("sound.wav")), -1);
    EXPECT_EQ(control->GetLength(), Sonarik::block_bytes / 2);
    control->RECstop();
    ASSERT_TRUE(events_become({"RecStart", "RecStop"}));

    control->play();
    ASSERT_TRUE(events_become({"RecStart", "RecStop", "ReadStart"}));
    // Ignored while a sound plays: no RecStart appears and the microphone stays closed.
    control->RECstart(); // during a playback
    control->stop();
    EXPECT_TRUE(events_become({"RecStart", "RecStop", "ReadStart", "ReadStop"}));
    EXPECT_FALSE(microphone.is_open());
}

TEST_F(SonarikTest, RecPausePausesAndResumesOrStartsARecording) {
    control->RECpause(false); // no recording: starts one, no pause event
    ASSERT_TRUE(events_become({"RecStart"}));
    ASSERT_TRUE(microphone.capture(QByteArray(1000, '\x33')));
    // Does not wait for the block to fill: the 1000 bytes so far are in the sound, as 500 samples,
    // when the call returns.
    control->RECpause(true);
    EXPECT_TRUE(microphone.is_paused());
    EXPECT_EQ(control->GetLength(), 500); // the part block is handed over
    // A paused input takes no sound, so what is said during a pause is not recorded.
    EXPECT_FALSE(microphone.capture(QByteArray(10, '\x44')));
    control->RECpause(false);
    EXPECT_FALSE(microphone.is_paused());
    EXPECT_TRUE(events_become({"RecStart", "RECpauseA 1", "RECpauseA 0"}));
}

TEST_F(SonarikTest, WithoutAnInputDeviceRecordingBeepsAndLeavesAnEmptySound) {
    microphone.refuse();
    // Gives the control an 8-bit sound first. The 16 bits and the duration of -1 below then show
    // that the failed start has already replaced it.
    load("abc");
    control->RECstart();
    ASSERT_TRUE(testing_support::wait_for([&] { return sounds.beeps() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(control->GetTimeCount(), -1);
    EXPECT_EQ(control->GetBPS(), 16);
}

// A window opened before the microphone was plugged in records once it is.
TEST_F(SonarikTest, RecordingTakesTheInputThatExistsWhenItStarts) {
    FakeMicrophone absent;
    absent.refuse();
    // The factory below holds this by reference and chooses anew at each call, so changing it
    // decides what the next recording opens.
    bool plugged_in = false;
    Sonarik recorder(
        nullptr, SonarikDevices{FakeSpeaker().factory(),
                                [&] { return (plugged_in ? microphone : absent).factory()(); }});
    // The fixture listens to its own control only, so this one needs its own connection.
    QObject::connect(&recorder, &Sonarik::RecStart, [this] { events << "RecStart"; });
    recorder.RECstart();
    // Checked without waiting: the beep comes within RECstart itself.
    EXPECT_EQ(sounds.beeps(), 1);
    plugged_in = true;
    recorder.RECstart();
    ASSERT_TRUE(events_become({"RecStart"}));
    ASSERT_TRUE(microphone.capture(QByteArray(Sonarik::block_bytes, '\x11')));
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return recorder.GetLength() == Sonarik::block_bytes / 2; }));
}

TEST_F(SonarikTest, AnswersQuestionsAboutTheCurrentSound) {
    // The length is given because the bytes begin with a zero, at which a plain string would end.
    load(QByteArray("\x00\x80\xff", 3));
    // mono8 has 22050 samples a second, yet 8000 is the answer expected here. The duration below
    // rests on the 22050.
    EXPECT_EQ(control->GetFormat(), 8000);
    EXPECT_EQ(control->GetLength(), 3);
    EXPECT_DOUBLE_EQ(control->GetTimeCount(), 3 / 22050.0);
    // The second argument makes no difference to the date: 0 and 7 give the same.
    EXPECT_EQ(control->GetWavFileDate(folder.file("sound.wav"), 0),
              control->GetWavFileDate(folder.file("sound.wav"), 7));
    control->GetData();
    EXPECT_TRUE(events.isEmpty());
    // The heights fit (sample - 128) * 6000 / 128: 0 gives -6000, the silent 128 gives 0, and 255
    // gives 5953.125, cut to 5953.
    EXPECT_TRUE(events_become({"WVGetData -6000;0;5953;"}));

    // A 16-bit stereo file loads with status 1, but the questions about its length and format are
    // answered with -1.
    load(QByteArray(8, '\0'), stereo16);
    EXPECT_EQ(control->GetLength(), -1);
    EXPECT_EQ(control->GetFormat(), -1);
    EXPECT_EQ(control->OpenFile(folder.file("missing.wav")), -3);
    EXPECT_EQ(control->GetTimeCount(), -1);
}

TEST_F(SonarikTest, HostsReachTheMembersByNameInAnyCase) {
    ASSERT_EQ(sonarik::write_wave_file(folder.file("sound.wav"), mono8, "abc"), 1);
    EXPECT_EQ(sonarik::call_member(*control, "openfile", {folder.file("sound.wav")}), 1);
    EXPECT_DOUBLE_EQ(sonarik::call_member(*control, "GETTIMECOUNT", {}).toDouble(), 3 / 22050.0);
    // A member without a result gives an invalid value, which a host can tell from a 0.
    EXPECT_FALSE(sonarik::call_member(*control, "PLAY", {}).isValid());
    EXPECT_TRUE(events_become({"ReadStart"}));
    EXPECT_THROW(sonarik::call_member(*control, "rewind", {}), platform::RuntimeError);
    // The number of arguments is part of the match, so a known name with one too many fails like
    // an unknown name.
    EXPECT_THROW(sonarik::call_member(*control, "play", {1}), platform::RuntimeError);

    // Must stand before the call, so that the box is caught here.
    testing_support::ScriptedMessageBoxes boxes;
    sonarik::call_member(*control, "aboutbox", {});
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "About Sonarik Control");
    EXPECT_EQ(boxes.shown()[0].text, "Sonarik Control, Version 1.0");
}

TEST_F(SonarikTest, DestroyingTheControlClosesItsDevicesAndFiresNothing) {
    load("abc");
    control->play();
    ASSERT_TRUE(events_become({"ReadStart"}));
    // A second control is needed because one that plays ignores RECstart.
    auto recorder = std::make_unique<Sonarik>(
        nullptr, SonarikDevices{FakeSpeaker().factory(), microphone.factory()});
    QObject::connect(recorder.get(), &Sonarik::RecStart, [this] { events << "RecStart"; });
    recorder->RECstart();
    ASSERT_TRUE(microphone.is_open());
    // The device is open by now, but RecStart still waits in the event loop and must go with the
    // recorder.
    recorder.reset();
    control.reset();
    EXPECT_FALSE(speaker.is_open());
    EXPECT_FALSE(microphone.is_open());
    // Gone, they post nothing more: what was posted goes with them.
    QCoreApplication::processEvents();
    // Neither the recorder's RecStart nor a ReadStop for the playback cut off has arrived.
    EXPECT_EQ(events, QStringList{"ReadStart"});
}

} // namespace
