#include "client/app/testing/app_test_fixture.h"
#include "client/startup/testing/learner_folder.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/installed_program.h"
#include "platform/testing/own_x_display.h"
#include "platform/testing/silent_server.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Every file and folder below `folder`, each by its path there.
QStringList everything_in(const QString& folder) {
    QStringList paths;
    QDirIterator entry(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (entry.hasNext())
        paths.append(entry.next().mid(folder.size()));
    paths.sort();
    return paths;
}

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

// The client's companions started by hand, each from its own folder, in the
// other account's folder, which names the service and would take the
// downloads and the update: each says where it must start and ends, having
// asked no service and written nothing there.
TEST_F(ForeignFolder, TheDownloaderAndTheUpdaterRefuseToStartThereAndTouchNothingOfIt) {
    const QString address = QString::fromStdString(service.address());
    const struct {
        const char* program;
        const char* name;
        QString commandline;
        // What the client hands over on the standard input, left open.
        QByteArray input;
    } companions[] = {
        {DOWNLOADER_PROGRAM, "Morivanta Downloader",
         "u1\t\t0\tusers/u1/download/\tusers/u1/download/\tusers/u1/\t2.1", "\n\n"},
        {UPDATER_PROGRAM, "Morivanta Update", "http://" + address + "/u/setup.deb", ""},
    };
    folder.write("updater/en.ini", "[WMAIN]\nstrmsg_questionupdate=Fetch the new version?\n");
    const QStringList before = everything_in(folder.path());
    for (const auto& companion : companions) {
        SCOPED_TRACE(companion.name);
        const QString installed = testing_support::install_program(companion.program, own.path());
        ASSERT_FALSE(installed.isEmpty());
        QProcess program;
        program.setWorkingDirectory(folder.path());
        program.start(installed, {companion.commandline});
        program.write(companion.input);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(said.contains(companion.name + QStringLiteral(" cannot start in ") +
                                  folder.path() +
                                  ": it starts only in the folder it is "
                                  "installed in, " +
                                  own.path() + '/'))
            << said.toStdString();
        EXPECT_EQ(service.accepted(), 0);
        EXPECT_EQ(everything_in(folder.path()), before);
    }
}

} // namespace
