#include "client/app/testing/app_test_fixture.h"
#include "client/startup/testing/learner_folder.h"
#include "platform/testing/event_wait.h"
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

    testing_support::SilentServer service;
    // The client's own folder, where it is installed.
    QTemporaryDir own;
};

// The learner starts their own client with the other account's folder as the
// current folder: it says where it must start and ends, having asked no
// service and started no program.
TEST_F(ForeignFolder, TheClientRefusesToStartThereAndRunsNothingOfIt) {
    QProcess learner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MORIVANTA_LEARNER_ID", "learner");
    environment.insert("MORIVANTA_LEARNER_PASSWORD", "secret");
    environment.insert("MORIVANTA_LEARNER_APP_FOLDER", own.path() + '/');
    learner.setProcessEnvironment(environment);
    learner.setWorkingDirectory(folder.path());
    learner.start(LEARNER_PROGRAM, QStringList());
    const QString started = folder.file("arguments.txt");
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return learner.state() == QProcess::NotRunning || QFile::exists(started); }, 20000));
    EXPECT_FALSE(QFile::exists(started));
    EXPECT_EQ(service.accepted(), 0);
    learner.kill();
    learner.waitForFinished();
    EXPECT_EQ(learner.exitCode(), 1);
    const QString said = QString::fromUtf8(learner.readAllStandardError());
    EXPECT_TRUE(said.contains("Morivanta cannot start in " + folder.path())) << said.toStdString();
}

} // namespace
