#include "platform/core/user_folder_names.h"

#include <gtest/gtest.h>

namespace {

TEST(LessonIds, AreNeverANameTheUserFolderKeepsForItsOwnFiles) {
    for (const char* id : {"77", "100103", "a.b", "syntax_lib2", "my temp", "user.vxdb.old",
                           "download-1", "books.vxmi.x", "课程"})
        EXPECT_TRUE(is_lesson_id(QString::fromUtf8(id))) << id;
    const char* const refused[] = {// own files and folders, in any letter case
                                   "user.vxdb", "USER.VXDB", "syntax_lib", "Syntax_Lib", "temp",
                                   "TEMP", "download", "Download", "Downloading.txt",
                                   "downloading.txt", "_self_newword",
                                   // letters that fold to the ones of a name
                                   "\u017Fyntax_lib", "_\u017Felf_newword",
                                   // lesson lists and lesson lists being written
                                   "books.vxmi", "1001.VXMI", ".vxmi", "p.vxemp",
                                   // hidden names, as unpacks under way use
                                   ".77", "..77", ".77.unpacking-12",
                                   // no plain folder name
                                   "", ".", "..", "../77", "a/b", "a\\b", "a:b", "a\tb"};
    for (const char* id : refused) {
        EXPECT_FALSE(is_lesson_id(QString::fromUtf8(id))) << id;
        EXPECT_FALSE(is_lesson_id(std::string_view(id))) << id;
    }
}

TEST(UserFolderNames, OwnNamesLeaveLessonListsToTheirOwnTest) {
    EXPECT_TRUE(user_folder_names::is_own_name("USER.vxdb"));
    EXPECT_FALSE(user_folder_names::is_own_name("books.vxmi"));
    EXPECT_TRUE(user_folder_names::is_lesson_list_name("books.Vxmi"));
    EXPECT_FALSE(user_folder_names::is_lesson_list_name("user.vxdb"));
}

} // namespace
