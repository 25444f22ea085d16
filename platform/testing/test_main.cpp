#include "platform/testing/memory_secret_store.h"
#include "platform/testing/test_support.h"

#include "platform/core/learner_environment.h"
#include "platform/core/shutdown.h"

#ifdef MORIVANTA_TEST_WEB
#include "platform/web/web_browser.h"
#include "platform/web/web_engine_started.h"
#endif

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>

namespace {

// A home, configuration, data, cache, state and runtime folders and a
// registry file of the test process's own, so that no test reads or writes
// the user's files and no desktop service (keyring, sound server) is found. Set before Qt
// starts, since Qt reads them once; removed when the object goes.
class ScratchHome {
  public:
    ScratchHome() : root_(QDir::tempPath() + QStringLiteral("/morivanta-test-XXXXXX")) {
        if (!root_.isValid()) {
            std::fprintf(stderr, "no scratch folder: %s\n", qPrintable(root_.errorString()));
            std::exit(1);
        }
        set_folder("HOME", QStringLiteral("home"));
        set_folder("XDG_CONFIG_HOME", QStringLiteral("config"));
        set_folder("XDG_DATA_HOME", QStringLiteral("data"));
        set_folder("XDG_CACHE_HOME", QStringLiteral("cache"));
        set_folder("XDG_STATE_HOME", QStringLiteral("state"));
        set_folder("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
        qputenv("MORIVANTA_REGISTRY", root_.filePath(QStringLiteral("registry.ini")).toUtf8());
    }

  private:
    // Made private to the process's user, as a runtime folder must be.
    void set_folder(const char* variable, const QString& name) {
        QDir(root_.path()).mkdir(name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, root_.filePath(name).toUtf8());
    }

    QTemporaryDir root_;
};

// Qt drops a move of the pointer to where it already is, so a test that
// moved it to some point would hide the same move from the next test. Each
// test starts with the pointer away from every window, as in a fresh process.
class ParkPointer : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        QCursor::setPos(-1000, -1000);
        QCoreApplication::processEvents();
    }
};

// What a watchdog says and the code it ends with.
struct Verdict {
    std::string line;
    int code;
};

// Ends the process with `verdict`, or with `tolerated` while `tolerating()`
// holds, unless it goes within `limit`. Its thread shares nothing with the
// others but a descriptor, and writes and ends through calls that take no
// lock, since the thread that hangs may hold any; the scratch home is left
// to the run's temporary folder.
class Watchdog {
  public:
    Watchdog(
        std::chrono::milliseconds limit, Verdict verdict, Verdict tolerated = {},
        bool (*tolerating)() = [] { return false; })
        : gone_(eventfd(0, EFD_CLOEXEC)),
          thread_([gone = gone_, limit, verdict = std::move(verdict),
                   tolerated = std::move(tolerated), tolerating] {
              const auto deadline = std::chrono::steady_clock::now() + limit;
              for (;;) {
                  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline - std::chrono::steady_clock::now());
                  pollfd going{gone, POLLIN, 0};
                  const int ready =
                      poll(&going, 1, static_cast<int>(std::max<long>(left.count(), 0)));
                  if (ready > 0)
                      return;
                  if (ready == 0 || errno != EINTR)
                      break;
              }
              const Verdict& said = tolerating() ? tolerated : verdict;
              [[maybe_unused]] const ssize_t written =
                  write(STDERR_FILENO, said.line.data(), said.line.size());
              _exit(said.code);
          }) {}
    ~Watchdog() {
        eventfd_write(gone_, 1);
        thread_.join();
        close(gone_);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    const int gone_;
    std::thread thread_; // last, so that it starts with the descriptor in place
};

// A test main's limits, which its own tests shorten.
std::chrono::milliseconds limit_ms(const char* variable, std::chrono::milliseconds otherwise) {
    const int shortened = qEnvironmentVariableIntValue(variable);
    return shortened > 0 ? std::chrono::milliseconds(shortened) : otherwise;
}

// The program's own parts (the network gate, the speech engine, ...) stop
// within the test's time: a part that hangs fails the test, whatever its
// checks said.
void stop_parts(int result) {
    const std::chrono::milliseconds limit =
        limit_ms("MORIVANTA_TEST_PARTS_STOP_MS", std::chrono::seconds(20));
    const Watchdog watch(limit, {"test main: the program's parts did not stop within " +
                                     std::to_string(limit.count()) + " ms; the test fails\n",
                                 result == 0 ? 1 : result});
    platform::shut_down_parts();
}

#ifdef MORIVANTA_TEST_WEB
// On a loaded machine the web engine's own shutdown, as the application
// object goes, has been seen to hang once every check had passed. It alone
// is forgiven: then the process ends with the tests' own result and says so,
// and scripts/test.sh fails a run where that happens more than rarely. A
// hang in the application object's end before the engine's shutdown, in the
// project's own code, fails the test.
std::atomic<bool> engine_shutdown_begun{false};

// Run on the engine's first view: the routine it adds runs just before the
// engine's own shutdown, whose routine the engine added as it started.
void watch_engine_shutdown() {
    qAddPostRoutine([] { engine_shutdown_begun = true; });
}

// Takes no lock, as the watchdog asks.
bool engine_shutdown_has_begun() {
    return engine_shutdown_begun;
}

std::unique_ptr<Watchdog> bound_application_end(int result) {
    const std::chrono::milliseconds limit =
        limit_ms("MORIVANTA_TEST_SHUTDOWN_MS", std::chrono::seconds(10));
    const std::string within = " within " + std::to_string(limit.count()) + " ms";
    return std::make_unique<Watchdog>(
        limit,
        Verdict{"test main: the application object's end did not end" + within +
                    ", before the web engine's shutdown; the test fails\n",
                result == 0 ? 1 : result},
        Verdict{"test main: the shutdown after the tests did not end" + within +
                    ", in the web engine's own shutdown; ending with the tests' result, " +
                    std::to_string(result) + "\n",
                result},
        engine_shutdown_has_begun);
}
#endif

} // namespace

int main(int argc, char** argv) {
    // Static, so that it goes also when a test ends the process by exit().
    static const ScratchHome home;
    // Widget tests run for real, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The learner's, for the programs the tests start: in the scratch home.
    platform::keep_learner_environment();
#ifdef MORIVANTA_TEST_WEB
    platform::prepare_web_engine();
    platform::watch_web_engine_start(watch_engine_shutdown);
#endif
    // Made before the application object, so that it outlives it: it
    // watches that object's end and no more, so a hang after main has
    // returned is the test's time-out.
    std::unique_ptr<Watchdog> end_watch;
    int result = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        testing::UnitTest::GetInstance()->listeners().Append(new ParkPointer);
        // A box nobody expects fails its test instead of waiting for a
        // click; nothing plays and nothing reaches the desktop's store of
        // secrets. Tests that expect boxes, sounds or secrets put their own
        // in place.
        const testing_support::UnexpectedMessageBoxes boxes;
        const testing_support::RecordingSounds sounds;
        const testing_support::MemorySecrets no_store(
            testing_support::MemorySecrets::Store::Missing);
        result = RUN_ALL_TESTS();
        stop_parts(result);
#ifdef MORIVANTA_TEST_WEB
        end_watch = bound_application_end(result);
#endif
    }
    end_watch.reset();
    return result;
}
