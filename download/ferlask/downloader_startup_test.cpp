/*
 * Tests the downloader's start at two levels. The first two tests call the startup functions in
 * the test's own process and check the globals they fill, the first also by opening a real hint
 * window. The last runs the installed program as a child process and looks only at how it ends.
 */
#include "download/ferlask/downloader_startup.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/ferlask_globals.h"
#include "download/ferlask/w_hint.h"
#include "platform/testing/installed_program.h"
#include "platform/testing/test_support.h"

#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Hints then open wholly on the screen, close to its lower right corner.
TEST(DownloaderStartup, TakesTheCurrentFolderTheWholeCommandLineAndTheScreensCorner) {
    testing_support::ScratchFolder scratch;
    velmoriadown_open("u1\t\t5\tusers/u1/download/");
    EXPECT_EQ(curdir, scratch.path());
    EXPECT_EQ(gs_commandline, "u1\t\t5\tusers/u1/download/");

    w_hint hint;
    hint.open_window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&hint));
    const QRect screen = hint.screen()->geometry();
    const QRect place = hint.frameGeometry();
    hint.close();
    EXPECT_TRUE(screen.contains(place));
    EXPECT_LT(screen.right() - place.right(), 20);
    // Clear of a panel along the bottom of the screen, but close to it.
    EXPECT_GE(screen.bottom() - place.bottom(), 30);
    EXPECT_LT(screen.bottom() - place.bottom(), 60);
}

TEST(DownloaderStartup, ThePasswordAndTheTokenComeALineEachOnTheInput) {
    std::FILE* input = std::tmpfile();
    ASSERT_NE(input, nullptr);
    // One line ends in "\r\n" and the other in "\n" alone, so both endings have to be stripped for
    // the values below to match.
    std::fputs("ENC&pw\r\n0123abcd\n", input);
    std::rewind(input);
    read_private_input(input);
    std::fclose(input);
    EXPECT_EQ(ls_password, "ENC&pw");
    EXPECT_EQ(gs_messagetoken, "0123abcd");
}

TEST(DownloaderStartup, TheProgramStartedWithAnEmptyCommandLineEnds) {
    // No argument at all, then a single argument of two blanks, which split_command_line trims to
    // nothing.
    for (const QStringList& arguments : {QStringList(), QStringList{QStringLiteral("  ")}}) {
        SCOPED_TRACE(arguments.size());
        testing_support::ScratchFolder scratch;
        scratch.write("Morivanta.ini", "");
        QProcess downloader;
        downloader.setWorkingDirectory(scratch.path());
        downloader.setProcessChannelMode(QProcess::ForwardedChannels);
        downloader.start(testing_support::install_program(FERLASK_PROGRAM, scratch.path()),
                         arguments);
        // Closing the channel gives the child an end of input, so a read of its standard input
        // returns instead of waiting for lines that never come.
        downloader.closeWriteChannel();
        ASSERT_TRUE(downloader.waitForFinished(20000));
        EXPECT_EQ(downloader.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(downloader.exitCode(), 0);
    }
}

} // namespace
