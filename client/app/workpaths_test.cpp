/*
 * Checks the folder keys, the paths built on them and the user values, in a fresh application
 * folder where nothing has been created yet. Besides the returned texts, the tests look at which
 * folders appear on disk, because some functions create what they name and others only join text.
 * The user is set through setcuruserinfo first, as per-user paths depend on it.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "platform/core/files.h"

namespace {

using WorkPaths = AppFolderTest;

TEST_F(WorkPaths, FolderKeysGiveFoldersAndCreateThem) {
    setcuruserinfo("zhang", "pw", "L1", "Zhang");
    struct Case {
        const char* key;
        const char* path;       // relative to the application folder, or null for ""
        const char* short_path; // what getworkshortpath gives
    } cases[] = {
        {"app", "", ""},
        {"USERS", "users/", "users/"},
        {"curuser", "users/zhang/", "users/zhang/"},
        {"CurUser.Temp", "users/zhang/temp/", "users/zhang/temp/"},
        {"curuser.download", "users/zhang/download/", "users/zhang/download/"},
        {"temp", "temp/", "temp/"},
        {"language", "language/", "language/"},
        {"Skin", "skin/", ""},
        {"skins", "skin/", ""},
        {"sound", "sound/", ""},
        {"xmlparse", "Resource/xmlparse/", ""},
        {"res_onlinelessons", "Resource/online_lessons/", ""},
        {"classroom", "classroom/", ""},
    };
    // Mixed-case keys in the table show that lookups ignore letter case.
    for (const Case& c : cases) {
        const QString path = getworkpath(c.key);
        EXPECT_EQ(path, folder.path() + c.path) << c.key;
        // Checked before getworkshortpath is called, since that function could create the folder
        // itself.
        EXPECT_TRUE(directory_exists(path)) << c.key;
        EXPECT_EQ(getworkshortpath(c.key), c.short_path) << c.key;
    }
    EXPECT_EQ(getappdir(), getworkpath("app"));
}

TEST_F(WorkPaths, UnknownKeysGiveTheEmptyTextAndCreateNothing) {
    // With a usable user set, the empty results below can come only from the keys.
    setcuruserinfo("zhang", "", "", "");
    EXPECT_EQ(getworkpath("lessons"), "");
    EXPECT_EQ(getworkshortpath("lessons"), "");
    EXPECT_EQ(getcuruserworkpath("notes"), "");
    EXPECT_EQ(getlessondatafileaddr("/l/", "words"), "");
    // Keys are compared whole, so "password" is not taken for "pass".
    EXPECT_EQ(getcuruserinfo("password"), "");
    EXPECT_FALSE(directory_exists(folder.file("users")));
}

TEST_F(WorkPaths, PerUserPathsRefuseIdsThatAreNotPlainNames) {
    // The ids cover the empty name, the two dot names, both kinds of slash, a colon and a control
    // character.
    for (const char* id : {"", ".", "..", "../x", "a/b", "a\\b", "c:", "a\tb"}) {
        setcuruserinfo(id, "", "", "");
        EXPECT_EQ(getworkpath("curuser"), "") << id;
        EXPECT_EQ(getworkpath("curuser.temp"), "") << id;
        EXPECT_EQ(getworkshortpath("curuser.download"), "") << id;
        EXPECT_EQ(getcuruserworkpath("syntaxlib"), "") << id;
        EXPECT_EQ(getcuruserfileaddr("user.vxdb"), "") << id;
    }
    // Not even the parent folder exists after all these calls, so an id is refused before anything
    // is created.
    EXPECT_FALSE(directory_exists(folder.file("users")));
    // Dots and hyphens within a name are accepted; above, a dot is refused when the name is
    // nothing but dots or holds a slash as well.
    EXPECT_TRUE(is_plain_folder_name("zhang.wei-01"));
}

TEST_F(WorkPaths, FilesInFolders) {
    setcuruserinfo("li", "pw", "L9", "Li");
    g_onlineloginfo.m_status = "vip";
    EXPECT_EQ(getcuruserworkpath("SyntaxLib"), folder.file("users/li/syntax_lib/"));
    EXPECT_TRUE(directory_exists(folder.file("users/li/syntax_lib")));
    // The picture need not exist, as the name is only joined to the skin folder.
    EXPECT_EQ(getinterfacefile("none_Up.bmp"), folder.file("skin/none_Up.bmp"));
    EXPECT_EQ(getinterfacefile(""), folder.file("skin/"));
    EXPECT_EQ(getcuruserfileaddr("user.vxdb"), folder.file("users/li/user.vxdb"));
    EXPECT_EQ(getappresdir(), folder.file("Resource/"));
    EXPECT_EQ(getapphelpdir(), folder.file("Resource/help/"));
    EXPECT_EQ(getappressyntaxdir(), folder.file("Resource/syntax_template/"));
    // The three resource paths above were only put together, so their folder is still missing.
    EXPECT_FALSE(directory_exists(folder.file("Resource")));
    EXPECT_EQ(getlessondatafileaddr("/l/", "NewWord"), "/l/jresourcefile/newwordfile.txt");
    EXPECT_EQ(getlessondatafileaddr("/l/", "stens"), "/l/jresourcefile/sentsfile.txt");
    // Without its closing slash the folder runs into the next name, as the parts are joined as
    // given.
    EXPECT_EQ(getlessondatafileaddr("/l", "Role"), "/ljresourcefile/rolefile.txt");
    // The five values differ, so a key that read the wrong field would show.
    for (auto [key, value] : {std::pair{"ID", "li"},
                              {"pass", "pw"},
                              {"logid", "L9"},
                              {"name", "Li"},
                              {"STATUS", "vip"}})
        EXPECT_EQ(getcuruserinfo(key), value) << key;
}

} // namespace
