#include "client/exercise_page/testing/exercise_pages_test_support.h"
#include "client/sentence_exercises/wf_followread.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/study/w_study.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/sound_server.h"

#include <QAudioDevice>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::SoundServer;

// The study window over the sample lesson, its recording exercises using
// the machine's own devices on a sound server of the test's own.
class StudyRecording : public ExercisePagesTest {
  protected:
    // One server for the suite: the machine's sound system keeps the first
    // server it found. Its sink mixes little ahead, as a sound card, and a
    // tone plays into it for the microphone.
    static void SetUpTestSuite() {
        if (SoundServer::program().isEmpty())
            return;
        server = new SoundServer(440, SoundServer::Mixing::at_most_50_ms_ahead);
        if (server->wait_ready()) {
            server->direct_this_process();
            return;
        }
        delete server;
        server = nullptr;
    }

    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    void SetUp() override {
        ExercisePagesTest::SetUp();
        if (!server)
            GTEST_SKIP() << "PulseAudio is not installed here (scripts/install-deps.sh installs "
                            "the package pulseaudio, which needs root or sudo)";
    }

    static SoundServer* server;

    // Runs the event loop, as the program does, until the predicate holds:
    // what the loop deletes later goes as it would in the program.
    static bool run_until(const std::function<bool()>& done, int timeout_ms) {
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
        check.start(10);
        loop.exec();
        return done();
    }

    // Opens the exercise in a new study window and starts a practice run,
    // until its wave control records the learner.
    template <class W> W* record_in(QPointer<w_study>& study, const char* mode) {
        study = window_open<w_study>();
        EXPECT_EQ(study->setcurrentlesson("100101", "Lesson 1"), 1);
        EXPECT_EQ(study->action_functions(mode), 1);
        W* exercise = global_window<W>();
        if (!exercise || !run_until([&] { return exercise->ole_2->page_loaded(); },
                                    testing_support::page_wait_ms))
            return nullptr;
        exercise->f_start();
        return run_until([&] { return exercise->ole_1->recording(); }, 30000) ? exercise : nullptr;
    }

    QString temp(const char* name) const {
        return folder.file(QStringLiteral("users/learner/temp/") + QString::fromLatin1(name));
    }
};

SoundServer* StudyRecording::server = nullptr;

// Full read plays every sentence of the lesson to its end, run after run,
// and holds no stream of the server once a run has ended.
TEST_F(StudyRecording, FullReadReachesTheLastSentenceRunAfterRun) {
    QPointer<w_study> study = window_open<w_study>();
    ASSERT_EQ(study->setcurrentlesson("100101", "Lesson 1"), 1);
    ASSERT_EQ(study->action_functions("fullread"), 1);
    wf_fullread* fullread = global_window<wf_fullread>();
    ASSERT_NE(fullread, nullptr);
    ASSERT_TRUE(
        run_until([&] { return fullread->ole_2->page_loaded(); }, testing_support::page_wait_ms));
    ASSERT_GT(static_cast<int>(fullread->dw_1.size()), 1);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(fullread->r_replay(), 1);
        EXPECT_TRUE(run_until([&] { return !fullread->m_isplay; }, 60000))
            << "the run stopped at sentence " << fullread->m_playrow;
        EXPECT_EQ(fullread->m_playrow, static_cast<int>(fullread->dw_1.size()));
        EXPECT_TRUE(run_until([&] { return server->playing_streams() == 0; }, 5000))
            << "a stream is still open";
        if (fullread->m_isplay)
            fullread->r_restop();
    }
}

// Closing the study window while follow read records the learner, and
// quitting (every window closed) while role play does, each end the
// recording with the window: the program lives on, and neither page data
// nor recordings are left.
TEST_F(StudyRecording, ClosingOrQuittingDuringARecordingEndsItWithTheWindow) {
    ASSERT_FALSE(QMediaDevices::audioInputs().isEmpty())
        << "this process's sound system started before the server did";

    QPointer<w_study> study;
    wf_followread* followread = record_in<wf_followread>(study, "followread");
    ASSERT_NE(followread, nullptr);
    const QString page_data = followread->m_tempxmlfilename;
    EXPECT_TRUE(QFile::exists(page_data));
    // Closed by the learner's click, from within the event loop.
    QTimer::singleShot(0, study, &QWidget::close);
    ASSERT_TRUE(run_until([&] { return study.isNull(); }, 10000));
    EXPECT_FALSE(QFile::exists(page_data));
    EXPECT_TRUE(QDir(temp("followread")).isEmpty());

    wf_partact* partact = record_in<wf_partact>(study, "partact");
    ASSERT_NE(partact, nullptr);
    QTimer::singleShot(0, [] { platform::close_windows_except({}); });
    ASSERT_TRUE(run_until([&] { return study.isNull(); }, 10000));
    EXPECT_TRUE(QDir(temp("partact")).isEmpty());
}

} // namespace
