#include "platform/testing/memory_secret_store.h"
#include "platform/testing/test_support.h"

#ifdef MORIVANTA_TEST_WEB
#include "platform/web_browser.h"

#include <chrono>
#include <string>
#include <thread>
#include <unistd.h>
#endif

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A home, a configuration folder, a runtime folder and a registry file of
// the test process's own, so that no test reads or writes the user's files
// and no desktop service (keyring, sound server) is found. Set before Qt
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

#ifdef MORIVANTA_TEST_WEB
// On a loaded machine the web engine's shutdown, after the last test, has
// been seen to hang once every check had passed. It gets a bounded time,
// then the process ends with the tests' own result and says so. A test of
// this main shortens the time through MORIVANTA_TEST_SHUTDOWN_MS.
std::chrono::milliseconds shutdown_limit() {
    const int shortened = qEnvironmentVariableIntValue("MORIVANTA_TEST_SHUTDOWN_MS");
    return shortened > 0 ? std::chrono::milliseconds(shortened) : std::chrono::seconds(10);
}

// The watchdog writes and ends through calls that take no lock, since the
// thread that hangs may hold any; the scratch home is left to the run's
// temporary folder.
void bound_shutdown(int result) {
    const std::chrono::milliseconds limit = shutdown_limit();
    const std::string line = "test main: the shutdown after the tests did not end within " +
                             std::to_string(limit.count()) +
                             " ms; ending with the tests' result, " + std::to_string(result) + "\n";
    std::thread([limit, line, result] {
        std::this_thread::sleep_for(limit);
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
        _exit(result);
    }).detach();
}
#endif

} // namespace

int main(int argc, char** argv) {
    // Static, so that it goes also when a test ends the process by exit().
    static const ScratchHome home;
    // Widget tests run for real, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef MORIVANTA_TEST_WEB
    platform::prepare_web_engine();
#endif
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ParkPointer);
    // A box nobody expects fails its test instead of waiting for a click;
    // nothing plays and nothing reaches the desktop's store of secrets.
    // Tests that expect boxes, sounds or secrets put their own in place.
    const testing_support::UnexpectedMessageBoxes boxes;
    const testing_support::RecordingSounds sounds;
    const testing_support::MemorySecrets no_store(testing_support::MemorySecrets::Store::Missing);
    const int result = RUN_ALL_TESTS();
#ifdef MORIVANTA_TEST_WEB
    bound_shutdown(result);
#endif
    return result;
}
