/*
 * Drives the single sentence panel through its buttons, with fake devices in place of the speaker
 * and microphone. Ticks of timing_1 are called by hand, so the growing selection is checked step
 * by step without waiting for real time. What the wave controls report is awaited with qWaitFor,
 * because it arrives through the event loop.
 */
#include "client/app/app_test_fixture.h"
#include "client/exercisepage/voice_recording.h"
#include "client/exercises/control_singlefollowread.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "wavectl/testing/pcm_samples.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The panel with its wave controls on the fake speaker and microphone, and a
// two-second model sentence of four characters.
class SingleSentencePanel : public AppFolderTest {
  protected:
    SingleSentencePanel() {
        // Must come before the panel is made: the replacement reaches only wave controls made
        // afterwards.
        previous = set_exercise_wave_devices({speaker.factory(), microphone.factory()});
        panel = std::make_unique<control_singlefollowread>(nullptr);
        sonarik_testing::write_silence(folder.file("s1.wav"), 2);
        panel->setinfo(folder.file("s1.wav"), "你好世界");
        panel->resize(900, 200);
        panel->show();
    }
    ~SingleSentencePanel() override {
        // The panel goes first, so its wave controls are gone before the previous devices return
        // and before the fakes are destroyed.
        panel.reset();
        set_exercise_wave_devices(std::move(previous));
    }

    QString selected() const { return panel->mle_1->selectedText(); }

    testing_support::RecordingSounds sounds;
    testing_support::FakeSpeaker speaker;
    testing_support::FakeMicrophone microphone;
    SonarikDevices previous;
    std::unique_ptr<control_singlefollowread> panel;
};

TEST_F(SingleSentencePanel, GrowsTheSelectionWithTheModelAndSelectsAllWhenItStops) {
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    // Two seconds over four characters gives half a second for each.
    EXPECT_EQ(panel->timing_1->intervaltime(), 0.5);
    EXPECT_EQ(selected(), "");
    // The fifth tick finds the sentence already whole: the selection stays and the timer stops.
    const QString steps[] = {"你", "你好", "你好世", "你好世界", "你好世界"};
    for (const QString& step : steps) {
        panel->timing_1->tick();
        EXPECT_EQ(selected(), step);
    }
    EXPECT_FALSE(panel->timing_1->running());

    // Cleared so that the full selection found below can only come from this second run.
    panel->mle_1->deselect();
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    panel->timing_1->tick();
    // Stopping before the speaker is open would not test the end of a running playback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return speaker.is_open(); }));
    panel->ole_1->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return selected() == "你好世界"; }));
    EXPECT_FALSE(panel->timing_1->running());
}

TEST_F(SingleSentencePanel, PlayPressedAgainStartsTheModelAndItsMarkOver) {
    // Counting both signals tells a restart from an end: a restart raises starts to 2 while stops
    // stays 0.
    int starts = 0;
    int stops = 0;
    QObject::connect(panel->ole_1, &Sonarik::ReadStart, [&] { ++starts; });
    QObject::connect(panel->ole_1, &Sonarik::ReadStop, [&] { ++stops; });
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts == 1; }));
    panel->timing_1->tick();
    panel->timing_1->tick();
    EXPECT_EQ(selected(), "你好");
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    // An end of the first playback would have come before the new start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts == 2; }));
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(panel->timing_1->running());
    // One tick after the restart selects one character; a mark that had gone on from "你好" would
    // show three.
    panel->timing_1->tick();
    EXPECT_EQ(selected(), "你");
    // Lets the second playback run to its end, which selects the whole sentence although just one
    // tick has passed.
    ASSERT_TRUE(speaker.play_next());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stops == 1; }));
    EXPECT_EQ(selected(), "你好世界");
    EXPECT_FALSE(panel->timing_1->running());
}

TEST_F(SingleSentencePanel, WithoutAMicrophoneRecordSaysSo) {
    g_curlanguageinifille = "en.ini";
    folder.write("language/.keep", "");
    // The notice is looked up in the language file, so the English one must be in the scratch
    // folder for the text to match.
    QFile::copy(MORIVANTA_APP_DIR "/language/en.ini", folder.file("language/en.ini"));
    microphone.refuse();
    QTest::mouseClick(panel->p_3, Qt::LeftButton);
    EXPECT_EQ(QToolTip::text(), "No recording could start: is a microphone connected?");
    // This button is off during a recording, so its being enabled, with timing_2 idle, shows that
    // the panel never entered that state.
    EXPECT_TRUE(panel->p_5->isEnabled());
    EXPECT_FALSE(panel->timing_2->isActive());

    // While the learner's recording plays, record starts nothing and says
    // nothing.
    QToolTip::hideText();
    // Qt hides a tooltip after a short delay; without this wait the old notice could still be
    // visible at the last check.
    ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    sonarik_testing::write_silence(folder.file("me.wav"), 2);
    ASSERT_EQ(panel->ole_2->OpenFile(folder.file("me.wav")), 1);
    QTest::mouseClick(panel->p_5, Qt::LeftButton);
    // The recording must really be playing when record is pressed, otherwise the refused
    // microphone would bring the notice up again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return speaker.is_open(); }));
    QTest::mouseClick(panel->p_3, Qt::LeftButton);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(SingleSentencePanel, RecordsAfterTheHintAndKeepsTheRecordingWhenHidden) {
    QTest::mouseClick(panel->p_3, Qt::LeftButton);
    // The one sound played is the hint before the recording.
    EXPECT_EQ(sounds.played().size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->p_5->isEnabled(); }));
    EXPECT_TRUE(panel->timing_2->isActive());
    // One block of non-zero bytes gives the recording a length above 0, so there is something to
    // keep.
    ASSERT_TRUE(microphone.capture(QByteArray(Sonarik::block_bytes, '\x40')));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->ole_2->GetLength() > 0; }));
    panel->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->p_5->isEnabled(); }));
    EXPECT_FALSE(panel->timing_2->isActive());
    // Text in the background's colour cannot be seen, so the label must not be left lit when its
    // blinking stops.
    EXPECT_EQ(panel->st_1->textcolor(), panel->st_1->backcolor());
    // Hiding ends the recording but must not discard what was captured.
    EXPECT_GT(panel->ole_2->GetTimeCount(), 0);
}

TEST_F(SingleSentencePanel, WidensTheLearnersSideAndTheSentenceWithThePanel) {
    // At a width of 3000 units, ole_2 and st_1 are each 20 narrower than rr_2 (1358 - 20 = 1338),
    // and the sentence field is 207 narrower than the panel.
    panel->set_unit_size(3000, 576);
    EXPECT_EQ(panel->rr_2->unit_width(), 1358);
    EXPECT_EQ(panel->ole_2->unit_width(), 1338);
    EXPECT_EQ(panel->st_1->unit_width(), 1338);
    EXPECT_EQ(unit_geometry(*panel->mle_1).width, 2793);
    EXPECT_EQ(panel->ole_1->unit_width(), 1413);
}

} // namespace
