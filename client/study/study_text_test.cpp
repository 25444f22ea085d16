/*
 * Checks the two text helpers of the study window: the script that hands a lesson's background
 * images to its page, and the cut of a long selection. The script tests write a small settings
 * file and compare the whole output, so order and line ends count too.
 */
#include "client/study/collocate_script.h"
#include "client/study/selection_text.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

// The lines for the keys left unset, which follow the allread line in each expected script.
const QString empty_lines = QStringLiteral("var g_backimagefile_actread=\"\";\r\n"
                                           "var g_backimagefile_followread=\"\";\r\n"
                                           "var g_backimagefile_newword=\"\";\r\n"
                                           "var g_backimagefile_syntax=\"\";\r\n"
                                           "var g_backimagefile_exercise=\"\";\r\n"
                                           "var g_backimagefile_singlestens=\"\";\r\n");

TEST(CollocateScript, ASetKeyJoinsTheLessonFolderWithSlashesAndMissingOnesStayEmpty) {
    ScratchFolder folder;
    folder.write("style.ini", "[CLIENT_BACKIMAGE]\r\nallread=img\\a.jpg\r\nactread=\r\n");
    EXPECT_EQ(collocate_script("C:\\App\\users\\u1\\L7\\", folder.path() + "style.ini"),
              "var g_backimagefile_allread=\"C:/App/users/u1/L7/img/a.jpg\";\r\n" + empty_lines);
    // A missing settings file gives the same script with every value empty, not an empty script.
    EXPECT_EQ(collocate_script("/app/users/u1/L7/", folder.path() + "missing.ini"),
              "var g_backimagefile_allread=\"\";\r\n" + empty_lines);
}

TEST(CollocateScript, AQuoteOrLineBreakStaysInsideItsString) {
    ScratchFolder folder;
    folder.write("style.ini", QString::fromUtf8("[CLIENT_BACKIMAGE]\r\n"
                                                "allread=a\";alert(1);//\\x\u2028y.jpg\r\n")
                                  .toUtf8());
    // The quote gains a backslash, so it cannot end the string. The value's own backslash becomes
    // a slash, and U+2028, which counts as a line break in scripts, is written as an escape.
    EXPECT_EQ(collocate_script("/l/", folder.path() + "style.ini"),
              "var g_backimagefile_allread=\"/l/a\\\";alert(1);///x\\u2028y.jpg\";\r\n" +
                  empty_lines);
}

TEST(SelectionText, KeepsFiveHundredCharactersWithoutSplittingOne) {
    const QString five_hundred(500, u'字');
    EXPECT_EQ(cut_selection(five_hundred), five_hundred);
    EXPECT_EQ(cut_selection(five_hundred + u'x'), five_hundred);
    const QString pair = QString::fromUtf8("\U00020000"); // two code units
    // The pair takes units 499 and 500, so a cut at 500 would halve it and the text ends at 499.
    const QString split = QString(499, u'a') + pair + u'b';
    EXPECT_EQ(cut_selection(split), QString(499, u'a'));
    // One place earlier the pair ends exactly at the limit and stays whole; only the b goes.
    EXPECT_EQ(cut_selection(QString(498, u'a') + pair + u'b'), QString(498, u'a') + pair);
    EXPECT_EQ(cut_selection(QString()), QString());
}

} // namespace
