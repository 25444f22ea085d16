/*
 * Checks the settings store both through its reader and through the raw text of the file, and then
 * file creation. The tests start in a fresh folder, so a file they find is one they made.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/app/user_services.h"
#include "platform/core/files.h"

namespace {

using UserServices = AppFolderTest;

TEST_F(UserServices, SettingsAreStoredUnderDigestNames) {
    const QString file = folder.file("users/wang/user.vxdb");
    create_directory(folder.file("users/wang"));
    EXPECT_EQ(setinivalue(file, "USERINFO", "UserName", "王小明"), 1);
    EXPECT_EQ(setinivalue(file, "USERINFO", "W_Width", "1774"), 1);
    EXPECT_EQ(getinivalue(file, "USERINFO", "UserName"), "王小明");
    // The digest of "userinfo" is not that of "USERINFO", so the section is not found and the
    // default, the empty text, comes back.
    EXPECT_EQ(getinivalue(file, "userinfo", "UserName"), "");
    EXPECT_EQ(getinivalue(file, "USERINFO", "LogID"), "");

    // The raw text shows both writes sharing one section, with the keys in writing order.
    const QString stored = QString::fromUtf8(folder.read("users/wang/user.vxdb"));
    EXPECT_EQ(stored, "[" + strtomd5("USERINFO") + "]\n" + strtomd5("UserName") + "=王小明\n" +
                          strtomd5("W_Width") + "=1774\n");
    EXPECT_FALSE(stored.contains("USERINFO"));
}

TEST_F(UserServices, ReadingAMissingFileCreatesNothing) {
    EXPECT_EQ(getinivalue(folder.file("none.vxdb"), "STATE", "DICLASTSEARCH"), "");
    EXPECT_FALSE(file_exists(folder.file("none.vxdb")));
}

TEST_F(UserServices, CreateFileEmptiesOrFails) {
    folder.write("notes.ini", "[a]\nb=c\n");
    EXPECT_EQ(createfile(folder.file("notes.ini")), 1);
    EXPECT_EQ(file_length(folder.file("notes.ini")), 0);
    // A file whose parent folder does not exist cannot be opened, which gives 0.
    EXPECT_EQ(createfile(folder.file("missing/notes.ini")), 0);
}

} // namespace
