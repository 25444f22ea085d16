#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The hangs are real: the probe's shutdown blocks for good, so only a
// watchdog of the web test main, or the time-out of the test that ran it,
// ends it. Only the web engine's own shutdown is tolerated: a hang of the
// project's code as the application object goes, or a part of the program
// that does not stop, fails, and a hang after main has returned is watched
// by nothing, so it is the test's time-out.
TEST(WebTestMain, ToleratesOnlyTheWebEnginesShutdownAndEndsItWithTheTestsOwnResult) {
    struct Case {
        const char* test;
        int exit_code; // -1: still running when the test gives up on it
        const char* said;
    };
    const Case cases[] = {
        {"ShutdownProbe.Passes", 0, ""},
        {"ShutdownProbe.PassesThenHangs", 1,
         "did not end within 1000 ms, before the web engine's shutdown; the test fails\n"},
        {"ShutdownProbe.FailsThenHangs", 1,
         "did not end within 1000 ms, before the web engine's shutdown; the test fails\n"},
        {"ShutdownProbe.PassesThenTheWebEngineHangs", 0,
         "in the web engine's own shutdown; ending with the tests' result, 0\n"},
        {"ShutdownProbe.PassesThenAPartHangs", 1,
         "the program's parts did not stop within 1000 ms; the test fails\n"},
        {"ShutdownProbe.PassesThenAStaticHangs", -1, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.test);
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MORIVANTA_TEST_SHUTDOWN_MS"), QStringLiteral("1000"));
        environment.insert(QStringLiteral("MORIVANTA_TEST_PARTS_STOP_MS"), QStringLiteral("1000"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(SHUTDOWN_PROBE_PROGRAM),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(row.test)});
        // What the tests wrote reaches the log before the process is ended;
        // the limits count from there, however long a loaded machine took.
        QByteArray output;
        const auto tests_ran = [&] {
            output += probe.readAllStandardOutput();
            return output.contains("1 test from 1 test suite ran.");
        };
        while (!tests_ran() && probe.waitForReadyRead(60000)) {
        }
        EXPECT_TRUE(tests_ran());
        // Well past both limits: whatever ends the probe has done so by then.
        const bool ended = probe.waitForFinished(row.exit_code < 0 ? 5000 : 20000);
        if (row.exit_code < 0) {
            EXPECT_FALSE(ended);
            probe.kill();
            probe.waitForFinished();
            continue;
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), row.exit_code);
        const QByteArray said = probe.readAllStandardError();
        if (*row.said)
            EXPECT_TRUE(said.contains(row.said)) << said.toStdString();
        else
            EXPECT_FALSE(said.contains("test main:")) << said.toStdString();
    }
}

} // namespace
