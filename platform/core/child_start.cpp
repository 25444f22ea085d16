#include "platform/core/child_start.h"

#include "platform/core/learner_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// A program's path, arguments and environment as exec takes them, made
// before the fork: from then on the child makes only calls that are safe
// after a fork of a process with threads.
class ExecCall {
  public:
    ExecCall(const QString& program, const QStringList& arguments)
        : absolute_(QDir::isAbsolutePath(program)), environment_(learner_environment()) {
        words_.push_back(QFile::encodeName(program).toStdString());
        for (const QString& argument : arguments)
            words_.push_back(argument.toLocal8Bit().toStdString());
        for (std::string& word : words_)
            pointers_.push_back(word.data());
        pointers_.push_back(nullptr);
    }

    // Replaces the process by the program; returns only when that failed.
    void exec() const {
        if (absolute_)
            execve(pointers_[0], pointers_.data(), environment_);
    }

  private:
    bool absolute_;
    char* const* environment_;
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Marks every descriptor above the standard three to close as the program
// starts; marked rather than closed, so that the pipe that reports a failed
// start stays open until then.
void close_all_but_standard_on_exec() {
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // Kernels before 5.11 know no such flag.
    rlimit limit{};
    const int end = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                        ? int(std::min<rlim_t>(limit.rlim_cur, INT_MAX))
                        : 1 << 16;
    for (int descriptor = 3; descriptor < end; ++descriptor)
        fcntl(descriptor, F_SETFD, FD_CLOEXEC);
}

// An ignored signal stays ignored across exec, and Qt and the engine ignore
// SIGPIPE; the program starts with the signals as any program does.
void reset_signals() {
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &by_default, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The failed start leaves the folder it was given before it says so, so
// that once the start has returned nothing of it stands in that folder.
[[noreturn]] void report_failure(int report) {
    const int error = errno;
    [[maybe_unused]] const int left = chdir("/");
    [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

[[noreturn]] void run(const ExecCall& call, const char* directory, int input, int discard,
                      int report) {
    if ((input >= 0 && dup2(input, STDIN_FILENO) < 0) ||
        (discard >= 0 && (dup2(discard, STDOUT_FILENO) < 0 || dup2(discard, STDERR_FILENO) < 0)) ||
        chdir(directory) != 0)
        report_failure(report);
    reset_signals();
    close_all_but_standard_on_exec();
    call.exec();
    report_failure(report);
}

} // namespace

bool start_detached(const QString& program, const QStringList& arguments, const QString& directory,
                    const ChildChannels& channels) {
    if (!QDir::isAbsolutePath(program))
        return false;
    const ExecCall call(program, arguments);
    const QByteArray folder = QFile::encodeName(directory);
    const int discard = channels.discard_output ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    // Closed, by exec, once the program runs; a failure is written to it.
    int report[2];
    if ((channels.discard_output && discard < 0) || pipe2(report, O_CLOEXEC) != 0) {
        if (discard >= 0)
            close(discard);
        return false;
    }
    // The program is the grandchild: its parent ends at once, so the
    // system adopts it.
    const pid_t parent = fork();
    if (parent == 0) {
        setsid();
        const pid_t program_process = fork();
        if (program_process == 0)
            run(call, folder.constData(), channels.input, discard, report[1]);
        _exit(program_process > 0 ? 0 : 1);
    }
    close(report[1]);
    if (discard >= 0)
        close(discard);
    bool started = false;
    if (parent > 0) {
        int status = 0;
        while (waitpid(parent, &status, 0) < 0 && errno == EINTR) {
        }
        int error = 0;
        ssize_t got = 0;
        while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        started = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    }
    close(report[0]);
    return started;
}

void start_attached(QProcess& process) {
    auto call = std::make_shared<const ExecCall>(process.program(), process.arguments());
    process.setChildProcessModifier([call] {
        close_all_but_standard_on_exec();
        call->exec();
        // Qt's own exec would run the program with this process's environment.
        _exit(127);
    });
    process.start();
}

} // namespace platform
