/*
 * Checks, on real files in a scratch folder, that newly made entries give group and others no
 * rights, and that make_private takes such rights from an existing tree without following links.
 */
#include "platform/core/private_files.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::entries_not_private;
using testing_support::ScratchFolder;

void set_mode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

mode_t mode_of(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    // The mask drops the file type bits, so the result compares directly with a mode such as 0644.
    return status.st_mode & 07777;
}

TEST(PrivateFiles, WhatTheProgramMakesIsItsUsersAlone) {
    ScratchFolder scratch;
    const testing_support::PrivateNewFiles private_files;
    ASSERT_TRUE(QDir().mkpath(scratch.file("user/lesson")));
    scratch.write("user/lesson/main.html", "<p>");
    // Asks for 0666 so that only the process's umask can bring the file down to 0600.
    const int fd = ::open(QFile::encodeName(scratch.file("user/queue.txt")).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(entries_not_private(scratch.file("user")), QStringList());
}

// As an older install left it: folders 0755, files 0644.
TEST(PrivateFiles, AnOlderFolderIsMadePrivateAndLinksAreLeftAlone) {
    ScratchFolder scratch;
    scratch.write("user/user.vxdb", "");
    scratch.write("user/100103/main.html", "");
    scratch.write("user/readonly.txt", "");
    scratch.write("elsewhere.txt", "");
    // The root needs open rights too: make_private returns early on a private root and would leave
    // the files below at 0644.
    for (const char* folder : {"user", "user/100103"})
        set_mode(scratch.file(folder), 0755);
    for (const char* file : {"user/user.vxdb", "user/100103/main.html", "elsewhere.txt"})
        set_mode(scratch.file(file), 0644);
    // Losing the rights of group and others turns 0444 into 0400, which is why this entry is still
    // listed below.
    set_mode(scratch.file("user/readonly.txt"), 0444);
    ASSERT_TRUE(QFile::link(scratch.file("elsewhere.txt"), scratch.file("user/link.txt")));
    ASSERT_TRUE(QFile::link(scratch.path(), scratch.file("user/up")));

    EXPECT_TRUE(platform::make_private(scratch.file("user")));
    // The owner's own rights stay as they were.
    EXPECT_EQ(entries_not_private(scratch.file("user")), QStringList{"readonly.txt 400"});
    EXPECT_EQ(mode_of(scratch.file("elsewhere.txt")), 0644u);
    EXPECT_FALSE(platform::make_private(scratch.file("missing")));
    // The link leads to a real folder, yet symlink_status sees the link itself, so it is refused
    // as a root.
    EXPECT_FALSE(platform::make_private(scratch.file("user/up")));
}

} // namespace
