#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The hangs are real: the probe's shutdown blocks for good, so only the
// watchdog of the web test main ends it.
TEST(WebTestMain, GivesTheShutdownABoundedTimeThenEndsWithTheTestsOwnResult) {
    struct Case {
        const char* test;
        const char* limit_ms; // empty: the main's own
        int exit_code;
        bool cut_short;
    };
    const Case cases[] = {
        {"ShutdownProbe.Passes", "", 0, false},
        {"ShutdownProbe.PassesThenHangs", "300", 0, true},
        {"ShutdownProbe.FailsThenHangs", "300", 1, true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.test);
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MORIVANTA_TEST_SHUTDOWN_MS"),
                           QString::fromLatin1(row.limit_ms));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(SHUTDOWN_PROBE_PROGRAM),
                    {QStringLiteral("--gtest_filter=") + QString::fromLatin1(row.test)});
        ASSERT_TRUE(probe.waitForFinished(20000));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), row.exit_code);
        // What the tests wrote reaches the log before the process is ended.
        EXPECT_TRUE(probe.readAllStandardOutput().contains("1 test from 1 test suite ran."));
        const QByteArray said = "did not end within 300 ms; ending with the tests' result, " +
                                QByteArray::number(row.exit_code) + "\n";
        EXPECT_EQ(probe.readAllStandardError().contains(said), row.cut_short);
    }
}

} // namespace
