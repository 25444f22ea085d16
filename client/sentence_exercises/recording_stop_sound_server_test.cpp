#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/wf_followread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "platform/core/audio_input.h"
#include "platform/testing/deaf_sound_server.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/testing/sound_server.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

// Where the learner's recording comes from: a sound server that takes the
// connection and never answers, or a live one whose source plays a tone.
enum class Source { deaf, live };

// How the learner stops the recording: with the stop-recording button, or
// with its key pressed where the keyboard is, in the window's own controls
// or in the page the learner has clicked into.
enum class Stop { button, key, key_in_page };

// The moments of the input's opening at which the learner stops, each in its
// own way.
constexpr std::pair<int, Stop> stops_into_the_opening[] = {
    {0, Stop::button}, {100, Stop::key}, {500, Stop::key_in_page}};

// What a recording window's test needs to know of it: its start and stop
// buttons, and a lesson whose first turn the learner records and whose
// second row has a model sound.
template <class W> struct RecordingWindow;

template <> struct RecordingWindow<wf_followread> {
    static constexpr const char* mode = "followread";
    static constexpr control_button* const wf_followread::*stop_recording = &wf_followread::cb_2;
    static constexpr Qt::Key stop_key = Qt::Key_F4;
    static control_button* start(wf_followread& w) { return w.cb_4; }
    static control_button* stop(wf_followread& w) { return w.cb_5; }
    // The first turn records after the first model sound has played. The
    // learner clicks whole-text mode, which gives the window the keyboard.
    static void prepare(wf_followread& w) {
        QTest::mouseClick(w.rb_1, Qt::LeftButton, {}, QPoint(8, w.rb_1->height() / 2));
    }
    static constexpr bool model_first = true;
};

template <> struct RecordingWindow<wf_partact> {
    static constexpr const char* mode = "partact";
    static constexpr control_button* const wf_partact::*stop_recording = &wf_partact::uo_7;
    static constexpr Qt::Key stop_key = Qt::Key_Return;
    static control_button* start(wf_partact& w) { return w.uo_2; }
    static control_button* stop(wf_partact& w) { return w.uo_1; }
    // The learner speaks the first line.
    static void prepare(wf_partact& w) { w.selectpartid(QStringLiteral("A")); }
    static constexpr bool model_first = false;
};

// A recording window whose model sounds play into the fake speaker and whose
// recordings come from a sound server's default source; the learner stops a
// recording at several moments of its input's opening.
template <class W> class StopWhileTheRecordingOpens : public RecordingWindowTest<W> {
  protected:
    using Window = RecordingWindow<W>;
    StopWhileTheRecordingOpens()
        : RecordingWindowTest<W>(Window::mode, Window::stop_recording, Window::stop_key) {}

    void SetUp() override {
        if (testing_support::thread_checker_runs)
            GTEST_SKIP() << testing_support::thread_checker_blind_to_sound_server;
        if (testing_support::SoundServer::program().isEmpty())
            GTEST_SKIP() << "PulseAudio is not installed here";
        this->write_lesson("你好\tjresourcefile/s1.wav\tA\n"
                           "再见\tjresourcefile/s2.wav\tB\n",
                           {"jresourcefile/s1.wav", "jresourcefile/s2.wav"},
                           "A\tMing\nB\tTeacher\n");
        copy_page_templates(this->folder.path(), {"followread", "actread", "sentences"});
    }

    void open_at(Source source) {
        if (source == Source::deaf) {
            ASSERT_TRUE(deaf.listening());
            address.emplace("PULSE_SERVER", deaf.address());
        } else {
            live.emplace(440);
            ASSERT_TRUE(live->wait_ready());
            live->direct_this_process();
        }
        set_exercise_wave_devices({this->speaker.factory(), platform::make_audio_input});
        this->open_window({0, 0, 3374, 2356});
        Window::prepare(*this->window);
    }

    // Starts a practice, stops its first recording `ms` into the opening of
    // its input, and expects the recording to end with its RecStop and the
    // second row's model sound to play while the practice goes on.
    void stop_into_the_opening(int ms, Stop how) {
        W& w = *this->window;
        this->seen.clear();
        this->click(Window::start(w));
        if (Window::model_first)
            this->play_through();
        ASSERT_TRUE(w.ole_1->recording());
        ASSERT_TRUE((w.*Window::stop_recording)->button_enabled);
        if (how == Stop::key_in_page)
            QTest::mouseClick(testing_support::page_input(*w.ole_2->view()), Qt::LeftButton);
        testing_support::wait(ms);
        if (how == Stop::button) {
            this->click(w.*Window::stop_recording);
        } else {
            ASSERT_TRUE(QGuiApplication::focusWindow());
            QTest::keyClick(QGuiApplication::focusWindow(), Window::stop_key);
        }
        ASSERT_TRUE(testing_support::wait_for([&] {
            const qsizetype stopped = this->seen.indexOf("RecStop");
            return stopped >= 0 && this->seen.indexOf("ReadStart", stopped) > stopped;
        })) << this->seen.join(' ').toStdString();
        EXPECT_TRUE(w.m_isrun);
        EXPECT_EQ(w.m_currow, 2);
        EXPECT_TRUE(this->seen.contains("StensAction('s2');"));
        // The stopped model sound's ReadStop comes before the next start.
        const qsizetype stops = this->seen.count("ReadStop");
        this->click(Window::stop(w));
        ASSERT_TRUE(
            testing_support::wait_for([&] { return this->seen.count("ReadStop") > stops; }));
    }

    const testing_support::DeafSoundServer deaf;
    std::optional<testing_support::ScopedEnvironment> address;
    std::optional<testing_support::SoundServer> live;
};

using RecordingWindows = testing::Types<wf_followread, wf_partact>;
TYPED_TEST_SUITE(StopWhileTheRecordingOpens, RecordingWindows);

// A server that never answers: nothing was heard, so nothing is saved.
TYPED_TEST(StopWhileTheRecordingOpens, AtADeafServerEndsTheTurnAndThePracticeGoesOn) {
    this->open_at(Source::deaf);
    for (const auto& [ms, how] : stops_into_the_opening) {
        SCOPED_TRACE(ms);
        this->stop_into_the_opening(ms, how);
        EXPECT_FALSE(QFile::exists(this->recording(1)));
    }
}

TYPED_TEST(StopWhileTheRecordingOpens, AtALiveSourceEndsTheTurnAndThePracticeGoesOn) {
    this->open_at(Source::live);
    for (const auto& [ms, how] : stops_into_the_opening) {
        SCOPED_TRACE(ms);
        this->stop_into_the_opening(ms, how);
    }
}

} // namespace
