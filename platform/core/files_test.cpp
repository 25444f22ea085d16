/*
 * Checks file reading, delayed writing and folder lookups against real files in a scratch folder
 * made anew in each test. Reads and writes go through the number that opening gives, from 1 up,
 * and the number stops working once it is closed. Failures are told apart by value: -1 for a bad
 * number or path, -100 for the end of the file.
 */
#include "platform/core/files.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

TEST(Files, ReadsInPiecesOfTheRuntimeSize) {
    ScratchFolder folder;
    // Five bytes more than one piece: the first read is full, the second gives the 5 left over,
    // and the third has nothing to give.
    folder.write("f.bin", QByteArray(file_read_piece + 5, 'x'));
    const int number = file_open(folder.file("f.bin"));
    ASSERT_GE(number, 1);
    QByteArray piece;
    EXPECT_EQ(file_read(number, piece), file_read_piece);
    EXPECT_EQ(file_read(number, piece), 5);
    EXPECT_EQ(file_read(number, piece), -100);
    EXPECT_EQ(file_close(number), 1);
    EXPECT_EQ(file_read(number, piece), -1);
    EXPECT_EQ(file_open(folder.file("missing")), -1);
}

TEST(Files, ReplacingWriteReachesTheFileOnlyAtClose) {
    ScratchFolder folder;
    folder.write("t.txt", "old");
    const int number = file_open_we(folder.file("t.txt"), WriteMode::Replace);
    ASSERT_GE(number, 1);
    // The result counts UTF-8 bytes, not characters: two characters of three bytes each give 6.
    EXPECT_EQ(file_write(number, QString("中文")), 6);
    EXPECT_EQ(folder.read("t.txt"), "old");
    EXPECT_EQ(file_close(number), 1);
    EXPECT_EQ(folder.read("t.txt"), QString("中文").toUtf8());
    EXPECT_EQ(file_open_we(folder.file("missing/t.txt"), WriteMode::Replace), -1);
}

TEST(Files, FoldersAndLookups) {
    ScratchFolder folder;
    EXPECT_EQ(create_directory(folder.file("a/b/c/")), 1);
    EXPECT_TRUE(directory_exists(folder.file("a/b/c")));
    EXPECT_FALSE(file_exists(folder.file("a/b")));
    EXPECT_EQ(file_length(folder.file("a/none")), -1);
    folder.write("a/Skin_Up.BMP", "x");
    EXPECT_EQ(find_file_ignoring_case(folder.file("a"), "skin_up.bmp"),
              folder.file("a/Skin_Up.BMP"));
    EXPECT_EQ(find_file_ignoring_case(folder.file("a"), "other.bmp"), "");
    EXPECT_EQ(current_directory(), folder.path());
}

} // namespace
