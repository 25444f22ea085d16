#include "download/ferlask/downloader_startup.h"

#include "download/ferlask/downloader_text.h"
#include "download/ferlask/ferlask_globals.h"
#include "platform/environment.h"
#include "platform/testing/test_support.h"
#include "platform/units.h"

#include <QProcess>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(DownloaderStartup, TakesTheHintCornerTheCurrentFolderAndTheWholeCommandLine) {
    testing_support::ScratchFolder scratch;
    velmoriadown_open("u1\t\t5\tusers/u1/download/");
    environment env;
    ASSERT_EQ(get_environment(env), 1);
    EXPECT_EQ(h, pixels_to_units(env.screenheight - 20, vertical_pixels_to_units));
    EXPECT_EQ(cury, h - 70);
    EXPECT_EQ(w, pixels_to_units(env.screenwidth, horizontal_pixels_to_units) - 20);
    EXPECT_EQ(curdir, scratch.path());
    EXPECT_EQ(gs_commandline, "u1\t\t5\tusers/u1/download/");
}

TEST(DownloaderStartup, ThePasswordAndTheTokenComeALineEachOnTheInput) {
    std::FILE* input = std::tmpfile();
    ASSERT_NE(input, nullptr);
    std::fputs("ENC&pw\r\n0123abcd\n", input);
    std::rewind(input);
    read_private_input(input);
    std::fclose(input);
    EXPECT_EQ(ls_password, "ENC&pw");
    EXPECT_EQ(gs_messagetoken, "0123abcd");
}

TEST(DownloaderStartup, TheProgramStartedWithAnEmptyCommandLineEnds) {
    for (const QStringList& arguments : {QStringList(), QStringList{QStringLiteral("  ")}}) {
        SCOPED_TRACE(arguments.size());
        testing_support::ScratchFolder scratch;
        QProcess downloader;
        downloader.setWorkingDirectory(scratch.path());
        downloader.setProcessChannelMode(QProcess::ForwardedChannels);
        downloader.start(QStringLiteral(FERLASK_PROGRAM), arguments);
        downloader.closeWriteChannel();
        ASSERT_TRUE(downloader.waitForFinished(20000));
        EXPECT_EQ(downloader.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(downloader.exitCode(), 0);
    }
}

} // namespace
