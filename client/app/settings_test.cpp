/*
 * Runs the settings functions on files written into the fixture's folder, and checks both the
 * values returned and the text left on disk.
 */
#include "client/app/settings.h"
#include "client/app/testing/app_test_fixture.h"

namespace {

using Settings = AppFolderTest;

// A missing file reads as empty values. Keys match whatever their case, and a write changes the
// value in place, keeping the key's spelling and the lines around it.
TEST_F(Settings, ReadsAndWritesTheSettingsFile) {
    EXPECT_EQ(getsysinivalue("SYSTEM", "LUSER"), "");
    EXPECT_FALSE(folder.read("Morivanta.ini").size());
    folder.write("Morivanta.ini", "[OPTION]\nmouse_default=analyse\nCh_length=4\n");
    EXPECT_EQ(getsysinivalue("OPTION", "Mouse_default"), "analyse");
    EXPECT_EQ(setsysinivalue("OPTION", "MOUSE_DEFAULT", "pinyin"), 1);
    EXPECT_EQ(folder.read("Morivanta.ini"), "[OPTION]\nmouse_default=pinyin\nCh_length=4\n");
}

TEST_F(Settings, LanguageTextsComeFromTheChosenFile) {
    folder.write("language/en.ini", "[WLOGIN]\nLogin_Title=Log in\n");
    setlanguage("en.ini");
    EXPECT_EQ(g_curlanguageinifille, "en.ini");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "en.ini");
    EXPECT_EQ(getlanguagevalue("wlogin", "login_title"), "Log in");
    EXPECT_EQ(getlanguagevalue("WLOGIN", "stUserid"), "");
    // With no such file in the folder, a text found a moment ago now comes back empty.
    setlanguage("xx.ini");
    EXPECT_EQ(getlanguagevalue("WLOGIN", "Login_Title"), "");
}

} // namespace
