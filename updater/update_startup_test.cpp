#include "updater/update_startup.h"

#include "platform/testing/test_support.h"
#include "updater/update_globals.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The updater program started from `folder`, without a display.
void start_updater(QProcess& updater, const QString& folder, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    updater.setProcessEnvironment(environment);
    updater.setWorkingDirectory(folder);
    updater.start(QStringLiteral(UPDATE_PROGRAM), arguments);
}

TEST(UpdateStartup, TheLanguageFileFallsBackToEnglishAndTheCommandLineIsTakenWhole) {
    const struct {
        const char* name;
        QByteArray settings; // Morivanta.ini, none when empty
        bool chinese_file_exists;
        QString commandline;
        QString language;
        bool opens;
    } cases[] = {
        {"no settings file", "", true, "http://h/a b.deb", "en.ini", true},
        {"no key", "[SYSTEM]\nLUSER=\n", true, "http://h/a.deb", "en.ini", true},
        {"the named file exists", "[SYSTEM]\nLANGUAGE=cn.ini\n", true, "http://h/a.deb", "cn.ini",
         true},
        {"the named file is missing", "[SYSTEM]\nLANGUAGE=cn.ini\n", false, "http://h/a.deb",
         "en.ini", true},
        {"an empty command line", "[SYSTEM]\nLANGUAGE=cn.ini\n", true, "", "cn.ini", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchFolder scratch;
        if (!c.settings.isEmpty())
            scratch.write(QStringLiteral("Morivanta.ini"), c.settings);
        if (c.chinese_file_exists)
            scratch.write(QStringLiteral("updater/cn.ini"), "[WMAIN]\n");
        g_downurl.clear();
        EXPECT_EQ(velmoriaupdate_open(c.commandline), c.opens);
        EXPECT_EQ(g_currentdir, scratch.path());
        EXPECT_EQ(g_curlanguageini, c.language);
        EXPECT_EQ(g_downurl, c.commandline);
    }
}

TEST(UpdateStartup, OneUpdaterAtATimeAndALockIsFreeAgainOnceReleased) {
    auto first = take_updater_lock();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(take_updater_lock(), nullptr);
    first.reset();
    EXPECT_NE(take_updater_lock(), nullptr);
}

// A real second program: it must end at once, without reading its address or
// touching the first one's files.
TEST(UpdateStartup, ASecondUpdaterEndsAtOnceWithoutTouchingTheFirstOnesFiles) {
    testing_support::ScratchFolder scratch;
    scratch.write(QStringLiteral("updater/update.ini"), "[LASTNOTE]\nURL=http://a/1.deb\n");
    scratch.write(QStringLiteral("updater/temp/update.dat"), "part");
    const auto running = take_updater_lock();
    ASSERT_NE(running, nullptr);

    QProcess second;
    start_updater(second, scratch.path(), {QStringLiteral("http://a/2.deb")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(scratch.read(QStringLiteral("updater/update.ini")),
              "[LASTNOTE]\nURL=http://a/1.deb\n");
    EXPECT_EQ(scratch.read(QStringLiteral("updater/temp/update.dat")), "part");
}

TEST(UpdateStartup, AnUpdaterWithAnEmptyCommandLineEndsWithoutAWindow) {
    testing_support::ScratchFolder scratch;
    QProcess updater;
    start_updater(updater, scratch.path(), {});
    ASSERT_TRUE(updater.waitForFinished(20000));
    EXPECT_EQ(updater.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("updater/temp"))));
}

} // namespace
