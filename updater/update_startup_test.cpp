/*
 * Checks the updater's start at two levels. The first tests call velmoriaupdate_open and
 * take_updater_lock in this process and look at the globals, the application's name and icon, and
 * the lock. The others run the real program in a scratch folder through start_updater and judge it
 * by its exit status and the files it leaves. There the folder updater/temp serves as the sign
 * that the program got past its start-up.
 */
#include "updater/update_startup.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/installed_program.h"
#include "platform/testing/test_support.h"
#include "updater/update_globals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The updater program installed in `folder` with an empty settings file, and
// started there without a display.
void start_updater(QProcess& updater, const QString& folder, const QStringList& arguments,
                   QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    // The environment is a copy, so the caller's own stays as it was.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QFile(folder + QStringLiteral("Morivanta.ini")).open(QIODevice::WriteOnly);
    updater.setProcessEnvironment(environment);
    // run_update ends with status 1 when started in a foreign folder, so the program is installed
    // in the same folder it starts in.
    updater.setWorkingDirectory(folder);
    updater.start(testing_support::install_program(UPDATE_PROGRAM, folder), arguments);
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
        // An empty command line leaves g_downurl untouched, so without this the last case would
        // find the address of the case before it.
        g_downurl.clear();
        EXPECT_EQ(velmoriaupdate_open(c.commandline), c.opens);
        EXPECT_EQ(g_currentdir, scratch.path());
        EXPECT_EQ(g_curlanguageini, c.language);
        EXPECT_EQ(g_downurl, c.commandline);
    }
}

TEST(UpdateStartup, TheProgramIsNamedAndItsWindowsShowTheApplicationIcon) {
    testing_support::ScratchFolder scratch;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(scratch.file(QStringLiteral("morivanta.ico")), "ICO"));
    const QString name_before = QCoreApplication::applicationName();
    // The empty command line makes this return false, but the name and icon are set before that
    // check.
    velmoriaupdate_open(QString());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("velmoriaupdate"));
    EXPECT_EQ(QGuiApplication::windowIcon().availableSizes(), QList<QSize>{QSize(16, 16)});
    // Name and icon belong to the whole test process, so they are put back for the tests that
    // follow.
    QCoreApplication::setApplicationName(name_before);
    QGuiApplication::setWindowIcon(QIcon());
}

TEST(UpdateStartup, OneUpdaterAtATimeAndALockIsFreeAgainOnceReleased) {
    auto first = take_updater_lock();
    ASSERT_NE(first, nullptr);
    // The second take fails even within one process, since each call makes a QLockFile of its own
    // on the same file.
    EXPECT_EQ(take_updater_lock(), nullptr);
    first.reset();
    // The lock taken here is a temporary and is released at the end of the statement.
    EXPECT_NE(take_updater_lock(), nullptr);
}

// A real second program: it must end at once, without reading its address or
// touching the first one's files.
TEST(UpdateStartup, ASecondUpdaterEndsAtOnceWithoutTouchingTheFirstOnesFiles) {
    testing_support::ScratchFolder scratch;
    scratch.write(QStringLiteral("updater/update.ini"), "[LASTNOTE]\nURL=http://a/1.deb\n");
    scratch.write(QStringLiteral("updater/temp/update.dat"), "part");
    // This process plays the first updater. The second one inherits its environment, and so looks
    // for the lock in the same cache folder.
    const auto running = take_updater_lock();
    ASSERT_NE(running, nullptr);

    QProcess second;
    start_updater(second, scratch.path(), {QStringLiteral("http://a/2.deb")});
    ASSERT_TRUE(second.waitForFinished(20000));
    // A lock already held gives status 0; a refused folder would give 1.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(scratch.read(QStringLiteral("updater/update.ini")),
              "[LASTNOTE]\nURL=http://a/1.deb\n");
    EXPECT_EQ(scratch.read(QStringLiteral("updater/temp/update.dat")), "part");
}

// Without a runtime folder of the desktop's the messages between programs
// live in the home, where no other user can make their folder first. Where
// their folder is unusable (made first by someone else: a link the checks
// refuse) the updater still runs.
TEST(UpdateStartup, AnUpdaterRunsWhateverTheFolderOfMessagesBetweenPrograms) {
    const struct {
        const char* name;
        bool runtime_variable; // $XDG_RUNTIME_DIR is set
        bool taken;            // the folder of messages is a link made first
    } cases[] = {
        {"no runtime variable", false, false},
        {"no runtime variable, the folder in the home taken", false, true},
        {"the folder in the runtime variable's taken", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchFolder scratch;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Moving HOME and dropping both XDG variables keeps the user's real folders out of the
        // test and brings the fallback in the home into use.
        environment.insert(QStringLiteral("HOME"), scratch.file(QStringLiteral("home")));
        environment.remove(QStringLiteral("XDG_CACHE_HOME"));
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        QString messages = scratch.file(QStringLiteral("home/.cache/morivanta-runtime"));
        if (c.runtime_variable) {
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                               scratch.file(QStringLiteral("run")));
            messages = scratch.file(QStringLiteral("run/morivanta"));
        }
        // Only the parent is made here: the folder of messages itself is left for the updater to
        // make, or for the link below to take its place.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(messages).path()));
        if (c.taken) {
            ASSERT_TRUE(QDir().mkpath(scratch.file(QStringLiteral("elsewhere"))));
            // The link leads to a folder that exists, so it is refused for being a link and not
            // for a missing target.
            ASSERT_TRUE(QFile::link(scratch.file(QStringLiteral("elsewhere")), messages));
        }

        QProcess updater;
        start_updater(updater, scratch.path(), {QStringLiteral("http://a/1.deb")}, environment);
        const QString work_folder = scratch.file(QStringLiteral("updater/temp"));
        // Also stops waiting when the updater ends, so a failed start shows at once and not after
        // 20 seconds.
        EXPECT_TRUE(testing_support::wait_for(
            [&] { return QFile::exists(work_folder) || updater.state() == QProcess::NotRunning; },
            20000));
        EXPECT_TRUE(QFile::exists(work_folder)) << "the updater ended at once";
        EXPECT_EQ(updater.state(), QProcess::Running);
        if (!c.taken) {
            // In a folder it could use, the updater has an entry named by its process id.
            EXPECT_TRUE(QFileInfo::exists(messages + u'/' + QString::number(updater.processId())));
            struct stat info {};
            // lstat looks at the path itself: a link in the folder's place would not pass with its
            // target's mode.
            EXPECT_EQ(lstat(QFile::encodeName(messages).constData(), &info), 0);
            // Only the owner may enter the folder; the mask drops the file type bits from the
            // mode.
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
        // With an address the updater goes on running, so it is ended by force, and waited for
        // before the scratch folder goes.
        updater.kill();
        updater.waitForFinished();
    }
}

TEST(UpdateStartup, AnUpdaterWithAnEmptyCommandLineEndsWithoutAWindow) {
    testing_support::ScratchFolder scratch;
    QProcess updater;
    // No arguments join to an empty command line, so run_update returns 0 before it makes a
    // window.
    start_updater(updater, scratch.path(), {});
    ASSERT_TRUE(updater.waitForFinished(20000));
    EXPECT_EQ(updater.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("updater/temp"))));
}

} // namespace
