#include "client/app/testing/app_test_fixture.h"
#include "client/startup/testing/learner_folder.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/own_x_display.h"
#include "platform/testing/silent_server.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A folder that another account may write, /tmp say, filled by that account
// as a client's folder: settings that name its own service, a local user and
// programs named as the client's companions, which record their start.
class ForeignFolder : public AppFolderTest {
  protected:
    ForeignFolder() {
        make_learner_folder(folder, service.address());
        for (const char* companion : {"Ferlask", "update"})
            QFile::copy(RECORD_ARGUMENTS_PROGRAM, folder.file(companion));
        service.answer("/web/CheckClientUser.aspx", "");
        QFile settings(own.filePath("Morivanta.ini"));
        settings.open(QIODevice::WriteOnly);
    }

    // The learner's own client, started in the other account's folder.
    void start_learner(QProcessEnvironment environment) {
        environment.insert("MORIVANTA_LEARNER_ID", "learner");
        environment.insert("MORIVANTA_LEARNER_PASSWORD", "secret");
        environment.insert("MORIVANTA_LEARNER_APP_FOLDER", own.path() + '/');
        learner.setProcessEnvironment(environment);
        learner.setWorkingDirectory(folder.path());
        learner.start(LEARNER_PROGRAM, QStringList());
    }

    // Whether the client ended having said where it must start.
    void expect_refusal() {
        learner.kill();
        learner.waitForFinished();
        EXPECT_EQ(learner.exitCode(), 1);
        const QString said = QString::fromUtf8(learner.readAllStandardError());
        EXPECT_TRUE(said.contains("Morivanta cannot start in " + folder.path()))
            << said.toStdString();
    }

    testing_support::SilentServer service;
    // The client's own folder, where it is installed.
    QTemporaryDir own;
    QProcess learner;
};

// The learner starts their own client with the other account's folder as the
// current folder: it says where it must start and ends, having asked no
// service and started no program.
TEST_F(ForeignFolder, TheClientRefusesToStartThereAndRunsNothingOfIt) {
    start_learner(QProcessEnvironment::systemEnvironment());
    const QString started = folder.file("arguments.txt");
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return learner.state() == QProcess::NotRunning || QFile::exists(started); }, 20000));
    EXPECT_FALSE(QFile::exists(started));
    EXPECT_EQ(service.accepted(), 0);
    expect_refusal();
}

// With "." last on the learner's path and no session bus, the toolkit on a
// display launches the bus through the path: the other account's launcher
// would run as the learner, were the folder not left before the toolkit
// starts.
TEST_F(ForeignFolder, NoProgramOfItRunsThroughThePathAsTheClientStarts) {
    if (!OwnXDisplay::available())
        GTEST_SKIP() << "no Xvfb";
    const OwnXDisplay x;
    ASSERT_FALSE(x.display().isEmpty());
    folder.write("dbus-launch",
                 "#!/bin/sh\necho \"$@\" > \"" + folder.file("launched").toUtf8() + "\"\n");
    ASSERT_TRUE(QFile::setPermissions(folder.file("dbus-launch"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = x.environment();
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.insert("PATH", environment.value("PATH") + ":.");

    start_learner(environment);
    EXPECT_TRUE(learner.waitForFinished(20000));
    EXPECT_FALSE(QFile::exists(folder.file("launched")));
    expect_refusal();
}

} // namespace
