/*
 * Checks on real folders and links that emptying a folder stops at its own content, and that paths
 * which are not real folders are refused. The file precious.txt stands outside the deleted folder
 * but is reachable through links, so its survival shows that no link was followed.
 */
#include "platform/core/files.h"
#include "platform/core/folder_delete.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

TEST(FolderDelete, DeletesTheContentButNotWhatALinkInsidePointsTo) {
    ScratchFolder folder;
    folder.write("kept/precious.txt", "keep me");
    folder.write("lesson/main.html", "<p>");
    folder.write("lesson/jresourcefile/s1.wav", "RIFF");
    // One link to a folder and one to a file, since following the first would empty "kept" and
    // following the second would lose the file.
    ASSERT_TRUE(QFile::link(folder.file("kept"), folder.file("lesson/link_to_folder")));
    ASSERT_TRUE(QFile::link(folder.file("kept/precious.txt"), folder.file("lesson/link_to_file")));

    EXPECT_EQ(DeleteDir(folder.file("lesson")), 1);
    EXPECT_TRUE(directory_exists(folder.file("lesson")));
    EXPECT_EQ(folder.read("kept/precious.txt"), "keep me");
    // Works only after DeleteDir has emptied the folder; the next test shows -1 for one with
    // content.
    EXPECT_EQ(remove_directory(folder.file("lesson")), 1);
    EXPECT_FALSE(directory_exists(folder.file("lesson")));
}

TEST(FolderDelete, RefusesWhatIsNoFolderOfItsOwn) {
    ScratchFolder folder;
    folder.write("kept/precious.txt", "keep me");
    folder.write("file.txt", "x");
    ASSERT_TRUE(QFile::link(folder.file("kept"), folder.file("link")));
    EXPECT_EQ(DeleteDir(folder.file("link")), 0);
    EXPECT_EQ(DeleteDir(folder.file("missing")), 0);
    EXPECT_EQ(DeleteDir(folder.file("file.txt")), 0);
    EXPECT_EQ(folder.read("kept/precious.txt"), "keep me");
    EXPECT_EQ(remove_directory(folder.file("link")), -1);
    // A real folder this time, refused because it still holds precious.txt.
    EXPECT_EQ(remove_directory(folder.file("kept")), -1);
    EXPECT_TRUE(file_exists(folder.file("kept/precious.txt")));
}

} // namespace
