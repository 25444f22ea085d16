#include "client/app/testing/app_test_fixture.h"
#include "client/startup/testing/learner_folder.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/silent_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const std::string lesson_page = "/web/GetLessonsDownloadAddr.aspx";

// The processes whose environment holds `mark`.
std::vector<pid_t> processes_marked(const QByteArray& mark) {
    std::vector<pid_t> found;
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile environment("/proc/" + pid + "/environ");
        if (pid.front().isDigit() && environment.open(QIODevice::ReadOnly) &&
            environment.readAll().split('\0').contains(mark))
            found.push_back(pid.toInt());
    }
    return found;
}

// Whether each of `processes` ends within `bound_ms`, as the system tells
// when it does: they are no children of the test's.
bool all_end(const std::vector<pid_t>& processes, int bound_ms) {
    std::vector<pollfd> ends;
    for (const pid_t pid : processes)
        if (const int end = int(::syscall(SYS_pidfd_open, pid, 0)); end >= 0)
            ends.push_back({end, POLLIN, 0});
    QElapsedTimer waited;
    waited.start();
    while (!ends.empty() && waited.elapsed() < bound_ms &&
           ::poll(ends.data(), ends.size(), int(bound_ms - waited.elapsed())) >= 0)
        for (auto end = ends.begin(); end != ends.end();)
            end = end->revents != 0 ? (::close(end->fd), ends.erase(end)) : end + 1;
    for (const pollfd& end : ends)
        ::close(end.fd);
    return ends.empty();
}

// The learner's folder as an earlier login left it, with a lesson list
// whose only lesson is missing, and the service at `service`.
class MorivantaQuit : public AppFolderTest {
  protected:
    MorivantaQuit() {
        make_learner_folder(folder, service.address());
        folder.write("language/en.ini",
                     "[WMAIN]\nmsgtHint=Hint\nmsgqDownlesson=Download this lesson?\n");
        folder.write("users/learner/a.vxmi", "c1\tReading\t1\nm1\tBook\tc1\t1\nl9\tNine\tm1\t1\n");
        QFile::copy(RECORD_ARGUMENTS_PROGRAM, folder.file("Ferlask"));
        // The login finds the service without an answer and checks the
        // learner's folder instead.
        service.answer("/web/CheckClientUser.aspx", "");
    }

    testing_support::SilentServer service;
};

// The learner asks for a missing lesson from a service that never answers
// and closes the main window while the request waits: the program ends with
// status 0 once the request gives up, leaving no worker, no process of its
// own and no connection open.
TEST_F(MorivantaQuit, ClosingTheMainWindowDuringASilentLessonRequestEndsWithStatus0) {
    // Every process the program starts inherits its environment.
    const QString run = QString::number(QCoreApplication::applicationPid());
    const QByteArray mark = "MORIVANTA_QUIT_TEST=" + run.toUtf8();
    QProcess learner;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MORIVANTA_LEARNER_ID", "learner");
    environment.insert("MORIVANTA_LEARNER_PASSWORD", "secret");
    environment.insert("MORIVANTA_QUIT_TEST", run);
    learner.setProcessEnvironment(environment);
    learner.setWorkingDirectory(folder.path());
    learner.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    learner.start(LEARNER_PROGRAM, QStringList());
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return service.requested().size() == 2 || learner.state() == QProcess::NotRunning; },
        20000));
    ASSERT_EQ(learner.state(), QProcess::Running);
    EXPECT_EQ(service.requested(),
              (std::vector<std::string>{"/web/CheckClientUser.aspx", lesson_page}));
    EXPECT_EQ(service.open(), 1);

    QElapsedTimer ending;
    ending.start();
    learner.write("close\n");
    ASSERT_TRUE(
        testing_support::wait_for([&] { return learner.state() == QProcess::NotRunning; }, 20000));
    // The lesson request's part waits six seconds at most for its worker,
    // which gives up after five; the rest is room for a loaded machine and
    // the checkers.
    EXPECT_LT(ending.elapsed(), 15000);
    EXPECT_EQ(learner.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(learner.exitCode(), 0);
    // The web engine's own threads outlive the application object; neither
    // a lesson request's worker nor the network gate does.
    const QString threads = QString::fromUtf8(learner.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(threads.startsWith("threads:")) << threads.toStdString();
    EXPECT_FALSE(threads.contains("myshare")) << threads.toStdString();
    EXPECT_FALSE(threads.contains("network gate")) << threads.toStdString();
    EXPECT_TRUE(testing_support::wait_for([&] { return service.open() == 0; }));
    EXPECT_EQ(service.accepted(), 2);
    // The web engine's helpers end on their own, soon after the program.
    EXPECT_TRUE(all_end(processes_marked(mark), 10000));
}

} // namespace
