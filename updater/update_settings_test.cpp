/*
 * Checks the updater's settings, texts and picture paths against files in a scratch folder. The
 * fixture points the globals there before each test, and the functions under test take their paths
 * from them.
 */
#include "updater/update_settings.h"

#include "platform/testing/test_support.h"
#include "updater/update_globals.h"

#include <gtest/gtest.h>

namespace {

class UpdateSettingsTest : public ::testing::Test {
  protected:
    // The globals outlive a test, so they are set anew for each one; the last value of
    // g_curlanguageini may be "cn.ini".
    UpdateSettingsTest() {
        g_currentdir = scratch.path();
        g_curlanguageini = QStringLiteral("en.ini");
    }

    testing_support::ScratchFolder scratch;
};

TEST_F(UpdateSettingsTest, TheAddressRecordReadsEmptyUntilWrittenAndAfterItIsEmptied) {
    EXPECT_EQ(getinivalue("LASTNOTE", "URL"), "");
    // This file is there for its folder: update.ini is first written into it on the next line.
    scratch.write(QStringLiteral("updater/.keep"), {});
    EXPECT_EQ(setinivalue("LASTNOTE", "URL", "http://h/u p.deb"), 1);
    EXPECT_EQ(getinivalue("LASTNOTE", "URL"), "http://h/u p.deb");
    EXPECT_EQ(setinivalue("LASTNOTE", "URL", ""), 1);
    EXPECT_EQ(getinivalue("LASTNOTE", "URL"), "");
    EXPECT_TRUE(scratch.read(QStringLiteral("updater/update.ini")).contains("[LASTNOTE]"));
}

TEST_F(UpdateSettingsTest, TextsComeFromTheUpdatersOwnLanguageFileNamedAtEachCall) {
    // Same file name and key as the updater's own file but another text, so a read from the wrong
    // folder shows.
    scratch.write(QStringLiteral("language/en.ini"), "[WMAIN]\ncb_3text=main program\n");
    scratch.write(QStringLiteral("updater/en.ini"), "[WMAIN]\ncb_3text=Retry\n");
    scratch.write(QStringLiteral("updater/cn.ini"), "[WMAIN]\ncb_3text=重试\n");
    EXPECT_EQ(getlanguagevalue("WMAIN", "cb_3text"), "Retry");
    EXPECT_EQ(getlanguagevalue("WMAIN", "missing"), "");
    g_curlanguageini = QStringLiteral("cn.ini");
    EXPECT_EQ(getlanguagevalue("WMAIN", "cb_3text"), "重试");
}

TEST_F(UpdateSettingsTest, PicturePathsKeepTheNamesLetterCase) {
    EXPECT_EQ(geticofile("Error.ico"), scratch.path() + "updater/update_Error.ico");
}

} // namespace
