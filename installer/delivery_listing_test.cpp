/*
 * Checks the listings against real scratch folders and the lesson names against literal
 * tab-separated text. The folder tests create their entries first and compare whole lists, so a
 * change in order fails as surely as a missing name. The name test adds three lists to one table
 * before any lookup, which lets ids clash across lists.
 */
#include "installer/delivery_listing.h"

#include "platform/testing/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

TEST(DeliveryListing, UsersAreTheSubfoldersInSortOrderAndFilesAreLeftOut) {
    ScratchFolder folder;
    for (const char* user : {"users/bob", "users/alice", "users/.hidden", "users/Zed"})
        QDir().mkpath(folder.file(user));
    folder.write("users/notes.txt", "");
    // The order is case-sensitive: "." sorts before capitals and capitals before small letters, so
    // Zed comes ahead of alice.
    EXPECT_EQ(local_user_ids(folder.file("users")),
              QStringList({".hidden", "Zed", "alice", "bob"}));
    EXPECT_TRUE(local_user_ids(folder.file("nobody")).isEmpty());
}

TEST(DeliveryListing, PacksInAnyLetterCaseGoToOneListEveryOtherFileToTheOther) {
    ScratchFolder folder;
    for (const char* name : {"12.vxp", "11.vxp", "13.VXP", "books.vxmi", "readme.txt", ".vxp"})
        folder.write(QStringLiteral("install/") + name, "x");
    // A pack inside a subfolder must show up in neither list, since the listing does not descend.
    QDir().mkpath(folder.file("install/extra"));
    folder.write("install/extra/14.vxp", "x");
    const DeliveryFiles files = list_delivery_folder(folder.file("install/"));
    EXPECT_EQ(files.vxpfilelist, QStringList({".vxp", "11.vxp", "12.vxp", "13.VXP"}));
    EXPECT_EQ(files.otherfilelist, QStringList({"books.vxmi", "readme.txt"}));

    const DeliveryFiles none = list_delivery_folder(folder.file("missing/"));
    EXPECT_TRUE(none.vxpfilelist.isEmpty());
    EXPECT_TRUE(none.otherfilelist.isEmpty());
}

TEST(DeliveryListing, TheFileNameIsEverythingBeforeTheLastDot) {
    EXPECT_EQ(getfilename("abc.vxp"), "abc");
    EXPECT_EQ(getfilename("a.b.vxp"), "a.b");
    EXPECT_EQ(getfilename(".vxp"), "");
    EXPECT_EQ(getfilename("plain"), "plain");
}

TEST(DeliveryListing, LessonsAreNamedByTheirListsMaterialAndFoundByTheirExactId) {
    LessonNames names;
    // One row ends in CR LF and the rest in LF; the id after the CR LF, 1', must still match
    // exactly.
    names.add_list("1\tClass\n7\tBook A\t1\t1\n101\tLesson 1\t7\t1\r\n1'\tQuoted\t7\t2\n");
    // Id 101 comes again under Book B, but the lookup must keep Book A's lesson.
    names.add_list("1\tClass\n8\tBook B\n101\tOther\t8\t1\n10\tLesson 10\t8\t2\n");
    names.add_list("1\tClass\n9\tOnly two rows\n");
    const struct {
        QString id;
        QString name;
    } cases[] = {
        {"101", "Book A-->Lesson 1"}, // the list read first wins
        {"10", "Book B-->Lesson 10"},
        {"1'", "Book A-->Quoted"},
        {"1", "1"}, // rows 1 and 2 are never lessons
        {"9", "9"},
        {"555", "555"},
        {"1' or '1'='1", "1' or '1'='1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.getitemname(c.id), c.name) << qPrintable(c.id);
}

} // namespace
