// The main window against the fake downloader, a real second process that
// speaks the downloader's side of the messages.
#include "client/app/globals.h"
#include "client/library/control_locallessons.h"
#include "client/mainwin/testing/mainwin_test_fixture.h"
#include "client/mainwin/w_main.h"
#include "client/mainwin/wm_main.h"
#include "download/ferlask/downloader_messages.h"
#include "platform/core/process_start.h"
#include "platform/core/timing.h"
#include "platform/core/window_ports.h"
#include "platform/testing/event_wait.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <csignal>

namespace {

class WithFakeDownloader : public MainWindowTest {
  protected:
    // Beats twice as often as the real one, so that a test sees its beats
    // answered soon, yet gives up only after six seconds unanswered: a
    // window on a loaded machine can be that long busy.
    WithFakeDownloader() : beat("FAKE_DOWNLOADER_BEAT_MS", "1000") {
        QFile::remove(folder.file("Ferlask"));
        // A link, so the program still finds its libraries beside the build's.
        QFile::link(FAKE_DOWNLOADER_PROGRAM, folder.file("Ferlask"));
    }
    ~WithFakeDownloader() override {
        // A fake still running goes on its own after six unanswered beats.
        for (const WindowHandle downloader : started)
            post_message(downloader, downloader_command, downloader_quit, 0);
    }

    // Opens the main window and waits until its downloader has announced
    // itself.
    w_main* open_with_downloader() {
        w_main* window = open_main();
        EXPECT_TRUE(testing_support::wait_for([] { return g_downhandle > 0; }, 20000));
        started.push_back(g_downhandle);
        return window;
    }

    QByteArray log(const QString& name = QStringLiteral("fake_downloader.log")) {
        QFile file(folder.file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool logged(const QByteArray& line) {
        return testing_support::wait_for([&] { return log().contains(line + '\n'); }, 20000);
    }
    void order(const QByteArray& line) {
        QFile file(folder.file("fake_downloader.do"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line + '\n');
    }

    testing_support::ScopedEnvironment beat;
    std::vector<WindowHandle> started;
};

TEST_F(WithFakeDownloader, TheDownloaderGetsItsFieldsAndSecretsAndItsBeatsAreAnswered) {
    w_main* window = open_with_downloader();
    const QByteArray start = log();
    EXPECT_TRUE(start.startsWith("arguments 1001\t\t" + QByteArray::number(window->handle()) +
                                 "\tusers/1001/download/\tusers/1001/download/\tusers/1001/\t" +
                                 g_currentversionid.toUtf8() + "\npassword ENC&pw\ntoken "))
        << start.constData();
    EXPECT_TRUE(logged("beat\ncommand 4"));
}

TEST_F(WithFakeDownloader, AnInstalledPackRebuildsTheTreeBeforeTheDownloadersSendReturns) {
    w_main* window = open_with_downloader();
    const int builds = window->uo_lessonlist->builds();
    bool send_had_returned = true;
    const QObject watching; // ends the watch with the test, before the window goes
    QObject::connect(window->uo_lessonlist->tv_1->model(), &QAbstractItemModel::modelReset,
                     &watching, [&] { send_had_returned = log().contains("send 3 returned"); });
    order("report pack");
    EXPECT_TRUE(logged("send 3 returned 0"));
    EXPECT_EQ(window->uo_lessonlist->builds(), builds + 1);
    EXPECT_FALSE(send_had_returned);
}

TEST_F(WithFakeDownloader, ClosingTheWindowTellsTheDownloaderToQuit) {
    w_main* window = open_with_downloader();
    window->close();
    EXPECT_TRUE(logged("command 5\nexit"));
    EXPECT_FALSE(log().contains("send 0"));
}

TEST_F(WithFakeDownloader, ADownloaderThatClosesOfItsOwnIsForgotten) {
    open_with_downloader();
    order("close");
    EXPECT_TRUE(logged("send 0 returned 0\nexit"));
    EXPECT_EQ(g_downhandle, 0);
}

// The watch is due only after a whole silence of the downloader, so that
// at rest the window wakes for the beats alone: watched past a silence and
// two beats, a watch that the beats did not put off would have woken.
TEST_F(WithFakeDownloader, WhileTheDownloaderBeatsItsWatchNeverWakesTheWindow) {
    w_main* window = open_with_downloader();
    int watch_ticks = 0;
    const QObject watching; // ends the watch with the test, before the window goes
    QObject::connect(window->timing_downloader, &platform::Timing::timer, &watching,
                     [&] { ++watch_ticks; });
    const qsizetype beats = log().count("beat\n");
    testing_support::wait(DownloaderWatch::silence_seconds * 1000 + 2000);
    // It beats every two seconds; a busy machine may lose a beat or two.
    EXPECT_GT(log().count("beat\n"), beats + DownloaderWatch::silence_seconds / 4);
    EXPECT_EQ(watch_ticks, 0);
    EXPECT_TRUE(window->timing_downloader->running());
    EXPECT_EQ(log().count("arguments "), 1);
}

// Each tick of the watch by hand stands for a whole silence.
TEST_F(WithFakeDownloader, ADownloaderThatDiesIsStartedAgainAFewTimesThenTheStatusBarSaysSo) {
    const testing_support::HandTimings hand;
    w_main* window = open_with_downloader();
    const QString state = window->statetext();

    for (int restart = 1; restart <= DownloaderWatch::restarts_allowed; ++restart) {
        SCOPED_TRACE(restart);
        const WindowHandle dead = g_downhandle;
        ASSERT_EQ(::kill(platform::owner_process(dead), SIGKILL), 0);
        window->timing_downloader->tick();
        ASSERT_TRUE(testing_support::wait_for(
            [&] { return g_downhandle > 0 && g_downhandle != dead; }, 20000));
        started.push_back(g_downhandle);
        EXPECT_EQ(log().count("arguments "), restart + 1);
        EXPECT_EQ(window->statetext(), state);
    }

    ASSERT_EQ(::kill(platform::owner_process(g_downhandle), SIGKILL), 0);
    window->timing_downloader->tick();
    EXPECT_EQ(window->statetext(), state + "  Downloads stopped");
    EXPECT_FALSE(window->timing_downloader->running());
    EXPECT_EQ(log().count("arguments "), 1 + DownloaderWatch::restarts_allowed);
}

TEST_F(WithFakeDownloader, AProgramThatNamesTheWindowWithoutTheTokenIsIgnored) {
    w_main* window = open_with_downloader();
    const WindowHandle downloader = g_downhandle;
    const int builds = window->uo_lessonlist->builds();

    QDir().mkpath(folder.file("intruder"));
    const QString argument =
        QStringLiteral("1001\t\t%1\tusers/1001/download/\tusers/1001/download/\tusers/1001/\t2.1")
            .arg(window->handle());
    ASSERT_TRUE(start_program_with_input(FAKE_DOWNLOADER_PROGRAM, {argument},
                                         folder.file("intruder"),
                                         "ENC&pw\n" + new_message_token() + '\n'));
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return log("intruder/fake_downloader.log").contains("send 1 returned"); }, 20000));
    QFile orders(folder.file("intruder/fake_downloader.do"));
    ASSERT_TRUE(orders.open(QIODevice::Append));
    orders.write("report pack\nclose\n");
    orders.close();
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return log("intruder/fake_downloader.log").contains("exit"); }, 20000));

    EXPECT_EQ(g_downhandle, downloader);
    EXPECT_EQ(window->uo_lessonlist->builds(), builds);
}

TEST_F(WithFakeDownloader, TheMenusSendAndTheDownloadersSendCrossWithoutDeadlock) {
    w_main* window = open_with_downloader();
    const int builds = window->uo_lessonlist->builds();
    order("report pack on 1");
    ASSERT_TRUE(logged("waiting for command 1"));
    window->menu()->m_download->trigger();
    EXPECT_TRUE(log().contains("command 1\nsend 3 returned 0\n")) << log().constData();
    EXPECT_EQ(window->uo_lessonlist->builds(), builds + 1);
}

} // namespace
