#include "platform/testing/event_wait.h"
#include "platform/testing/silent_server.h"
#include "platform/testing/test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The user answers Yes to a new update whose service takes the connection
// and never answers, and aborts while the download waits: the program ends
// with status 0 at once, leaving no worker and no connection open, and the
// next start with the same address goes on without asking.
TEST(UpdateQuit, AbortWhileTheServiceIsSilentEndsWithStatus0) {
    testing_support::SilentServer service;
    testing_support::ScratchFolder folder;
    const QByteArray host = QByteArray::fromStdString(service.address());
    const QByteArray address = "http://" + host + "/u/setup.deb";
    folder.write("Morivanta.ini", "[UrlList]\nmAddress=" + host + "\n");
    folder.write("updater/en.ini", "[WMAIN]\ncb_2text=Abort\nstrmsg_hint=Update\n"
                                   "strmsg_questionupdate=Fetch the new version?\n");
    QProcess user;
    user.setWorkingDirectory(folder.path());
    user.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    user.start(USER_PROGRAM, {QString::fromUtf8(address)});
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return !service.requested().empty() || user.state() == QProcess::NotRunning; },
        20000));
    ASSERT_EQ(user.state(), QProcess::Running);
    EXPECT_EQ(service.requested(), std::vector<std::string>{"/u/setup.deb"});
    EXPECT_EQ(service.open(), 1);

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
    const QString threads = QString::fromUtf8(user.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(threads.startsWith("threads:")) << threads.toStdString();
    EXPECT_FALSE(threads.contains("update download")) << threads.toStdString();
    EXPECT_TRUE(testing_support::wait_for([&] { return service.open() == 0; }));
    EXPECT_EQ(service.accepted(), 1);
    EXPECT_EQ(folder.read("updater/update.ini"), "[LASTNOTE]\nURL=" + address + "\n");
}

} // namespace
