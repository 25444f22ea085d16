/*
 * Checks the language lookup against files written into a scratch folder, and the text helpers
 * against small tables of inputs and results. The lookup depends on two globals that outlive a
 * test, so the fixture sets both before each one. The table tests name the failing row by its
 * input.
 */
#include "download/downloader_text/downloader_text.h"

#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

class DownloaderLanguageTest : public ::testing::Test {
  protected:
    DownloaderLanguageTest() {
        curdir = scratch.path();
        cur_languageinifile.clear();
    }

    // As a member it is built before the constructor body runs, so its path is ready for curdir.
    ScratchFolder scratch;
};

TEST_F(DownloaderLanguageTest, TheLanguageFileIsNamedBySettingsOrDefaultsToChinese) {
    recurlanguage();
    EXPECT_EQ(cur_languageinifile, "cn.ini");
    // File and section now exist but the key does not, which must give the same default as no
    // file.
    scratch.write("Morivanta.ini", "[SYSTEM]\nLUSER=demo\n");
    recurlanguage();
    EXPECT_EQ(cur_languageinifile, "cn.ini");
    scratch.write("Morivanta.ini", "[SYSTEM]\nLANGUAGE=en.ini\n");
    recurlanguage();
    EXPECT_EQ(cur_languageinifile, "en.ini");
}

TEST_F(DownloaderLanguageTest, TextsAreReadAnewAndMissingOnesAreEmpty) {
    scratch.write("Morivanta.ini", "[SYSTEM]\nLANGUAGE=fr.ini\n");
    scratch.write("language/en.ini", "[WDOWNMAIN]\nstNewitem=New download\n");
    recurlanguage();
    EXPECT_EQ(cur_languageinifile, "fr.ini");
    // No fr.ini was written: the name is taken as set, and the lookup finds nothing.
    EXPECT_EQ(getlanguagevalue("WDOWNMAIN", "stNewitem"), "");

    cur_languageinifile = "en.ini";
    EXPECT_EQ(getlanguagevalue("WDOWNMAIN", "stNewitem"), "New download");
    EXPECT_EQ(getlanguagevalue("WDOWNMAIN", "stDownfinish"), "");
    EXPECT_EQ(getlanguagevalue("WDOWNSTATE", "stNewitem"), "");
    // recurlanguage is not called again, so the new text can only come from a fresh read.
    scratch.write("language/en.ini", "[WDOWNMAIN]\nstNewitem=Queued\n");
    EXPECT_EQ(getlanguagevalue("WDOWNMAIN", "stNewitem"), "Queued");
}

TEST(DownloaderText, APackageNameFileIsReadAsUtf8WithoutItsMark) {
    ScratchFolder scratch;
    scratch.write("77.txt", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87 Lesson 1");
    EXPECT_EQ(filereadtxt2utf8(scratch.file("77.txt")), QStringLiteral("中文 Lesson 1"));
    EXPECT_EQ(filereadtxt2utf8(scratch.file("78.txt")), "");
}

TEST(DownloaderText, ReplacesUntilNoOccurrenceIsLeft) {
    const struct {
        const char *str, *ftxt, *rtxt, *result;
    } cases[] = {
        {"a=b=c", "=", "-", "a-b-c"},
        {"abc", "=", "-", "abc"},
        {"", "=", "-", ""},
        {"aab", "ab", "b", "b"},
        {"1=Waiting;2=Done", ";", "\r\n", "1=Waiting\r\n2=Done"},
        // A replacement that holds the search text is made once per
        // occurrence instead of for ever.
        {"a;b;", ";", ";;", "a;;b;;"},
        {"a;b", "", "-", "a;b"},
    };
    // The "aab" row needs the restart: replacing "ab" at 2 leaves "ab", which a search going on
    // behind the edit would miss.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.str);
        EXPECT_EQ(string_replace(row.str, row.ftxt, row.rtxt), row.result);
    }
}

TEST(DownloaderText, TheExtensionRunsFromTheLastDotOfTheWholeName) {
    const struct {
        const char *filename, *extension;
    } cases[] = {
        {"pack.vxp", ".vxp"},
        {"a.tar.gz", ".gz"},
        {"name.", "."},
        {"readme", "readme"},
        {"", ""},
        {"/dl.old/file", ".old/file"},
        {"PACK.VXP", ".VXP"},
    };
    // In "/dl.old/file" the last dot is in the folder part, at 4 of 12, so 9 characters come back.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.filename);
        EXPECT_EQ(getfileexp(row.filename), row.extension);
    }
}

} // namespace
