/*
 * Builds a folder with one of each kind of entry and checks which list each name lands in. Hidden
 * entries and working links must appear, while the broken link, the pipe and the content of the
 * inner folder must not.
 */
#include "platform/core/folder_entries.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing_support::ScratchFolder;

// The listing comes in no fixed order, so both lists are sorted before they are compared.
QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

TEST(FolderEntries, SplitsFoldersFromFilesAndLinksByWhatTheyLeadTo) {
    ScratchFolder folder;
    QDir(folder.path()).mkpath("lesson/inner");
    QDir(folder.path()).mkpath(".hidden");
    folder.write("list.vxmi", "x");
    folder.write(".hidden.vxmi", "x");
    folder.write("lesson/inner.txt", "x");
    QFile::link(folder.file("lesson"), folder.file("to_folder"));
    QFile::link(folder.file("list.vxmi"), folder.file("to_file"));
    QFile::link(folder.file("gone"), folder.file("broken"));
    // The name is absent from both expected lists below: a pipe is neither a folder nor a regular
    // file.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder.file("pipe")).constData(), 0600), 0);

    const FolderEntries entries = folder_entries(folder.path());
    EXPECT_EQ(sorted(entries.folders), QStringList({".hidden", "lesson", "to_folder"}));
    EXPECT_EQ(sorted(entries.files), QStringList({".hidden.vxmi", "list.vxmi", "to_file"}));

    const FolderEntries missing = folder_entries(folder.file("none/"));
    EXPECT_TRUE(missing.folders.isEmpty());
    EXPECT_TRUE(missing.files.isEmpty());
}

} // namespace
