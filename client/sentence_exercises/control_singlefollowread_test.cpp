/*
 * Drives the single-sentence panel by clicking its buttons, with sound going to a fake speaker and
 * recording coming from a fake microphone. The fixture loads one sentence; the sound tests move
 * the reading mark by calling its tick by hand and read the result back as the line edit's
 * selection. Starts and ends of sound may come later than the click that causes them, so the tests
 * wait for them before checking what follows. The last test plays nothing and compares the panel's
 * layout across widths.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/exercise_page/voice_recording.h"
#include "client/sentence_exercises/control_singlefollowread.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_microphone.h"
#include "platform/testing/fake_speaker.h"
#include "platform/testing/layout_properties.h"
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
        // The fakes go in before the panel is made, so that its wave controls find them in place;
        // the devices they replace are kept for the destructor to put back.
        previous = set_exercise_wave_devices({speaker.factory(), microphone.factory()});
        panel = std::make_unique<control_singlefollowread>(nullptr);
        sonarik_testing::write_silence(folder.file("s1.wav"), 2);
        panel->setinfo(folder.file("s1.wav"), "你好世界");
        panel->resize(900, 200);
        // A Qt widget gets a hide event only if it was shown, and the recording test depends on
        // that event.
        panel->show();
    }
    // The panel goes first, while the fake devices are still set and alive; only then do the
    // former devices come back for later tests.
    ~SingleSentencePanel() override {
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

// Two seconds over four characters give 0.5 seconds a character. Ticks one to four select one to
// four characters; the fifth has none left to add and ends the mark.
TEST_F(SingleSentencePanel, GrowsTheSelectionWithTheModelAndSelectsAllWhenItStops) {
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    EXPECT_EQ(panel->timing_1->intervaltime(), 0.5);
    EXPECT_EQ(selected(), "");
    const QString steps[] = {"你", "你好", "你好世", "你好世界", "你好世界"};
    for (const QString& step : steps) {
        panel->timing_1->tick();
        EXPECT_EQ(selected(), step);
    }
    EXPECT_FALSE(panel->timing_1->running());

    // Clears the full selection left by the first run. Otherwise the wait below would be met by
    // that old selection and not by the stop.
    panel->mle_1->deselect();
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    panel->timing_1->tick();
    // Waits for the output to open, so that the stop meets a playback under way, with one
    // character of four selected.
    ASSERT_TRUE(testing_support::wait_for([&] { return speaker.is_open(); }));
    panel->ole_1->stop();
    ASSERT_TRUE(testing_support::wait_for([&] { return selected() == "你好世界"; }));
    EXPECT_FALSE(panel->timing_1->running());
}

TEST_F(SingleSentencePanel, PlayPressedAgainStartsTheModelAndItsMarkOver) {
    int starts = 0;
    int stops = 0;
    QObject::connect(panel->ole_1, &Sonarik::ReadStart, [&] { ++starts; });
    QObject::connect(panel->ole_1, &Sonarik::ReadStop, [&] { ++stops; });
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    ASSERT_TRUE(testing_support::wait_for([&] { return starts == 1; }));
    // Two ticks put the mark on the second character. After the second press a single tick must
    // give the first character again; a mark that had carried on would show three.
    panel->timing_1->tick();
    panel->timing_1->tick();
    EXPECT_EQ(selected(), "你好");
    QTest::mouseClick(panel->p_2, Qt::LeftButton);
    // An end of the first playback would have come before the new start.
    ASSERT_TRUE(testing_support::wait_for([&] { return starts == 2; }));
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(panel->timing_1->running());
    panel->timing_1->tick();
    EXPECT_EQ(selected(), "你");
    // Lets the sound run out on the speaker. The mark has had one tick since the restart, so the
    // full selection comes from the sound's end and not from ticking.
    ASSERT_TRUE(speaker.play_next());
    ASSERT_TRUE(testing_support::wait_for([&] { return stops == 1; }));
    EXPECT_EQ(selected(), "你好世界");
    EXPECT_FALSE(panel->timing_1->running());
}

TEST_F(SingleSentencePanel, WithoutAMicrophoneRecordSaysSo) {
    g_curlanguageinifille = "en.ini";
    // QFile::copy does not create folders, so writing this empty file makes the language folder
    // before the copy into it.
    folder.write("language/.keep", "");
    QFile::copy(MORIVANTA_APP_DIR "/language/en.ini", folder.file("language/en.ini"));
    microphone.refuse();
    QTest::mouseClick(panel->p_3, Qt::LeftButton);
    EXPECT_EQ(QToolTip::text(), "No recording could start: is a microphone connected?");
    // Replay still enabled and the blink timer idle show that the panel did not stay in its
    // recording state after the refusal.
    EXPECT_TRUE(panel->p_5->isEnabled());
    EXPECT_FALSE(panel->timing_2->isActive());

    // While the learner's recording plays, record starts nothing and says
    // nothing.
    QToolTip::hideText();
    // Qt may hide a tool tip after a short delay. Without this wait the last check could see the
    // earlier message and fail.
    ASSERT_TRUE(testing_support::wait_for([] { return !QToolTip::isVisible(); }));
    sonarik_testing::write_silence(folder.file("me.wav"), 2);
    ASSERT_EQ(panel->ole_2->OpenFile(folder.file("me.wav")), 1);
    QTest::mouseClick(panel->p_5, Qt::LeftButton);
    // Record must be pressed while the replay is really sounding, so the test waits for the
    // speaker to open first.
    ASSERT_TRUE(testing_support::wait_for([&] { return speaker.is_open(); }));
    QTest::mouseClick(panel->p_3, Qt::LeftButton);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(SingleSentencePanel, RecordsAfterTheHintAndKeepsTheRecordingWhenHidden) {
    QTest::mouseClick(panel->p_3, Qt::LeftButton);
    // The one sound played by now is the hint. Recording starts after it, which is why the
    // disabled replay button is waited for and not checked at once.
    EXPECT_EQ(sounds.played().size(), 1);
    ASSERT_TRUE(testing_support::wait_for([&] { return !panel->p_5->isEnabled(); }));
    EXPECT_TRUE(panel->timing_2->isActive());
    // Hands over one full block of samples, so that the recording has a length before the panel is
    // hidden.
    ASSERT_TRUE(microphone.capture(QByteArray(Sonarik::block_bytes, '\x40')));
    ASSERT_TRUE(testing_support::wait_for([&] { return panel->ole_2->GetLength() > 0; }));
    panel->hide();
    ASSERT_TRUE(testing_support::wait_for([&] { return panel->p_5->isEnabled(); }));
    EXPECT_FALSE(panel->timing_2->isActive());
    // The blink may stop in either phase; text in the background's colour proves the label was
    // left invisible.
    EXPECT_EQ(panel->st_1->textcolor(), panel->st_1->backcolor());
    EXPECT_GT(panel->ole_2->GetTimeCount(), 0);
}

// The model's side, the record buttons and the learner's side left to right
// over the sentence; only the learner's side and the sentence take the width
// the panel gains.
TEST_F(SingleSentencePanel, KeepsItsPartsApartAndWidensTheLearnersSideAtEveryWidth) {
    using layout_testing::Named;
    const auto place = [](const QWidget* control) { return unit_geometry(*control); };
    // The distance from a control's right edge to the panel's. It stays constant when the control
    // follows the panel's width.
    const auto margin = [&](const QWidget* control) {
        return place(panel.get()).width - layout_testing::right_of(place(control));
    };
    // Units come from whole pixels, so a margin may differ by the rounding.
    const int one_pixel = pixels_to_units(1, horizontal_pixels_to_units);
    QWidget* const widened[] = {panel->rr_2, panel->ole_2, panel->st_1, panel->mle_1};
    // Sets the reference size in units, since the fixture sized the panel in pixels. The widths
    // tried below are all larger: at 3600 the panel has gained 747 units, so the four right edges
    // must have moved by 747, give or take a pixel.
    panel->set_unit_size(2853, 576);
    const UnitRect model_before = place(panel->rr_1);
    const UnitRect record_before = place(panel->p_3);
    std::vector<int> margins;
    for (const QWidget* control : widened)
        margins.push_back(margin(control));
    for (const int width : {3000, 3600, 4800, 6300}) {
        SCOPED_TRACE(width);
        panel->set_unit_size(width, 576);
        const Named model{"rr_1", place(panel->rr_1)}, record{"p_3", place(panel->p_3)},
            stop{"p_4", place(panel->p_4)}, replay{"p_5", place(panel->p_5)},
            learner{"rr_2", place(panel->rr_2)}, play{"p_2", place(panel->p_2)},
            sentence{"mle_1", place(panel->mle_1)};
        // The wave controls and the label are left out because they lie inside the frames and
        // would count as overlaps; they are checked against their frames separately.
        const std::vector<Named> parts{model, record, stop, replay, learner, play, sentence};
        const UnitRect whole = place(panel.get());
        EXPECT_TRUE(layout_testing::all_inside(parts, {0, 0, whole.width, whole.height}));
        EXPECT_TRUE(layout_testing::none_overlap(parts));
        EXPECT_TRUE(layout_testing::in_a_row({model, record, learner}));
        EXPECT_TRUE(layout_testing::in_a_column({record, stop, replay}));
        EXPECT_TRUE(layout_testing::in_a_column({model, sentence}));
        EXPECT_TRUE(layout_testing::in_a_row({play, sentence}));
        EXPECT_TRUE(layout_testing::all_inside({{"ole_1", place(panel->ole_1)}}, model.place));
        const std::vector<Named> learners{{"ole_2", place(panel->ole_2)},
                                          {"st_1", place(panel->st_1)}};
        EXPECT_TRUE(layout_testing::all_inside(learners, learner.place));
        EXPECT_TRUE(layout_testing::none_overlap(learners));

        EXPECT_EQ(model.place, model_before);
        EXPECT_EQ(record.place, record_before);
        for (std::size_t i = 0; i < std::size(widened); ++i)
            EXPECT_NEAR(margin(widened[i]), margins[i], one_pixel)
                << widened[i]->objectName().toStdString();
    }
}

} // namespace
