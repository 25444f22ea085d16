/*
 * Exercises user creation against the fixture's own application folder, including a second
 * creation for the same id and the paths that an empty id yields.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/app/user_services.h"
#include "client/users/local_users.h"
#include "platform/core/profile.h"

namespace {

class LocalUsers : public AppFolderTest {};

TEST_F(LocalUsers, CreatingAUserWritesItsDigestsAndKeepsOtherKeys) {
    EXPECT_FALSE(isuserexists("wang"));
    EXPECT_EQ(createlocaluser("wang", "132a", 0), 1);
    EXPECT_TRUE(isuserexists("wang"));
    const QString file = getuserfileaddr("wang", "user.vxdb");
    EXPECT_EQ(file, folder.file("users/wang/user.vxdb"));
    // This raw read takes digests as section and key, which shows that setinivalue stores the
    // names digested too; getinivalue below takes plain names.
    EXPECT_EQ(read_profile_string(file, strtomd5("USERINFO"), strtomd5("ID"), ""),
              strtomd5("wang"));
    EXPECT_EQ(getinivalue(file, "USERINFO", "PassWord"), strtomd5("wang132a"));

    setinivalue(file, "USERINFO", "UserName", "Wang");
    createlocaluser("wang", "999z", 0);
    EXPECT_EQ(getinivalue(file, "USERINFO", "PassWord"), strtomd5("wang999z"));
    EXPECT_EQ(getinivalue(file, "USERINFO", "UserName"), "Wang");
}

TEST_F(LocalUsers, AnEmptyIdNamesTheUsersFolderItself) {
    EXPECT_TRUE(isuserexists(""));
    // The doubled slash comes from the separator added after the empty id.
    EXPECT_EQ(getuserfileaddr("", "user.vxdb"), folder.file("users//user.vxdb"));
}

} // namespace
