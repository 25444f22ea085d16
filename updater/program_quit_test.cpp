#include "platform/testing/event_wait.h"
#include "platform/testing/installed_program.h"
#include "platform/testing/silent_server.h"
#include "platform/testing/test_support.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The user answers Yes to a new update whose service takes the connection
// and never answers, sees the tray show the download's state at once, and
// aborts while the download waits: the program ends
// with status 0 at once, leaving no worker and no connection open, and the
// next start with the same address goes on without asking.
TEST(UpdateQuit, AbortWhileTheServiceIsSilentEndsWithStatus0) {
    testing_support::SilentServer service;
    testing_support::ScratchFolder folder;
    const QByteArray host = QByteArray::fromStdString(service.address());
    const QByteArray address = "http://" + host + "/u/setup.deb";
    folder.write("Morivanta.ini", "[UrlList]\nmAddress=" + host + "\n");
    folder.write("updater/en.ini", "[WMAIN]\ncb_2text=Abort\nstrmsg_hint=Update\n"
                                   "strmsg_questionupdate=Fetch the new version?\n"
                                   "m_strstate6=Connecting\n");
    QProcess user;
    user.setWorkingDirectory(folder.path());
    user.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    user.start(testing_support::install_program(USER_PROGRAM, folder.path()),
               {QString::fromUtf8(address)});
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return !service.requested().empty() || user.state() == QProcess::NotRunning; },
        20000));
    ASSERT_EQ(user.state(), QProcess::Running);
    EXPECT_EQ(service.requested(), std::vector<std::string>{"/u/setup.deb"});
    EXPECT_EQ(service.open(), 1);
    // The tray shows the download start as soon as Yes is clicked.
    ASSERT_TRUE(testing_support::wait_for([&] { return user.canReadLine(); }));
    EXPECT_EQ(user.readLine(), "box: Fetch the new version?\n");
    ASSERT_TRUE(testing_support::wait_for([&] { return user.canReadLine(); }));
    const QString shown = QString::fromUtf8(user.readLine()).trimmed();
    static const QRegularExpression connecting("^shown: Connecting after (\\d+) ms$");
    const QRegularExpressionMatch match = connecting.match(shown);
    ASSERT_TRUE(match.hasMatch()) << shown.toStdString();
    EXPECT_LT(match.captured(1).toInt(), 1000);

    QElapsedTimer ending;
    ending.start();
    user.write("abort\n");
    ASSERT_TRUE(
        testing_support::wait_for([&] { return user.state() == QProcess::NotRunning; }, 20000));
    // Abort wakes the download's wait on the service at once; the rest is
    // room for a loaded machine and the checkers.
    EXPECT_LT(ending.elapsed(), 5000);
    EXPECT_EQ(user.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(user.exitCode(), 0);
    const QString said = QString::fromUtf8(user.readAllStandardOutput());
    const QString threads = said.mid(said.indexOf("threads:")).trimmed();
    EXPECT_TRUE(threads.startsWith("threads:")) << said.toStdString();
    EXPECT_FALSE(threads.contains("update download")) << threads.toStdString();
    EXPECT_TRUE(testing_support::wait_for([&] { return service.open() == 0; }));
    EXPECT_EQ(service.accepted(), 1);
    EXPECT_EQ(folder.read("updater/update.ini"), "[LASTNOTE]\nURL=" + address + "\n");
}

// Every answer but Yes ends the program and frees its lock: a second start
// asks again. On the service's own host the user answers No; from another
// host the address is refused, and the user takes that box.
TEST(UpdateQuit, AnyAnswerButYesEndsWithStatus0AndTheNextStartAsksAgain) {
    const struct {
        const char* name;
        QByteArray service;
        QByteArray box;
    } cases[] = {
        {"answered No", "127.0.0.1:8480", "Fetch the new version?"},
        {"refused", "127.0.0.1:8481", "Not from the service."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchFolder folder;
        const QString user_program = testing_support::install_program(USER_PROGRAM, folder.path());
        folder.write("Morivanta.ini", "[UrlList]\nmAddress=" + c.service + "\n");
        folder.write("updater/en.ini", "[WMAIN]\nstrmsg_hint=Update\n"
                                       "strmsg_questionupdate=Fetch the new version?\n"
                                       "strmsg_refused=Not from the service.\n");
        for (const char* start : {"first", "second"}) {
            SCOPED_TRACE(start);
            QProcess user;
            user.setWorkingDirectory(folder.path());
            user.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("UPDATE_USER_ANSWER", "no");
            user.setProcessEnvironment(environment);
            user.start(user_program, {"http://127.0.0.1:8480/u/setup.deb"});
            // The program's own start is slow under the checkers: the time
            // from the answer to the end is what counts.
            ASSERT_TRUE(testing_support::wait_for(
                [&] { return user.canReadLine() || user.state() == QProcess::NotRunning; }, 30000));
            EXPECT_EQ(user.readLine(), "box: " + c.box + "\n");
            QElapsedTimer answered;
            answered.start();
            const bool ended = testing_support::wait_for(
                [&] { return user.state() == QProcess::NotRunning; }, 5000);
            if (!ended) {
                user.kill();
                user.waitForFinished();
            }
            ASSERT_TRUE(ended) << "still running " << answered.elapsed() << " ms after the answer";
            EXPECT_EQ(user.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(user.exitCode(), 0);
        }
        EXPECT_FALSE(QFile::exists(folder.file("updater/update.ini")));
    }
}

} // namespace
