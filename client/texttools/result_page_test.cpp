/*
 * Checks the script's text by itself, then publishing as a whole in a test folder, once with
 * success and once with a result file that cannot be written. The current user's `mid` is set
 * before publishing, because the expected paths lie under that user's folder.
 */
#include "client/texttools/result_page.h"

#include "client/app/testing/app_test_fixture.h"
#include "client/app/workpaths.h"
#include "platform/widgets/message_box.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using ResultPage = AppFolderTest;

TEST_F(ResultPage, TheScriptNamesTheResultFileAsAScriptString) {
    EXPECT_EQ(result_script_text("/home/li/app/users/li/temp/_dicsc.xml"),
              "var xmlfilename = \"/home/li/app/users/li/temp/_dicsc.xml\"");
    EXPECT_EQ(result_script_text("C:\\app\\users\\li\\temp\\_dicsc.xml"),
              "var xmlfilename = \"C:/app/users/li/temp/_dicsc.xml\"");
    // A quote, a line feed and U+2028, which scripts have treated as a line break, would each end
    // or break the string literal if written as they are.
    EXPECT_EQ(result_script_text("/a\"b/c\nd\u2028"),
              "var xmlfilename = \"/a\\\"b/c\\u000ad\\u2028\"");
}

TEST_F(ResultPage, PublishingWritesTheFileAndTheScriptThenGivesThePage) {
    g_currentuser.mid = "li";
    folder.write("Resource/xmlparse/dicsearch/index.html", "<html></html>");
    EXPECT_EQ(publish_result_page(QStringLiteral("<stensroot/>")),
              (platform::PageAddress{folder.path() + "Resource/xmlparse/dicsearch/index.html",
                                     {folder.path() + "users/li/temp/dicsearch/xmlfilepath.js"}}));
    EXPECT_EQ(result_file_path(), folder.path() + "users/li/temp/_dicsc.xml");
    EXPECT_TRUE(folder.read("users/li/temp/_dicsc.xml").startsWith("\xFF\xFE<\0?\0x\0m\0l"));
    EXPECT_EQ(folder.read("users/li/temp/dicsearch/xmlfilepath.js"),
              result_script_text(result_file_path()).toUtf8());
    // The script belongs to the user's temporary folder; the page's own resource folder must stay
    // as it was.
    EXPECT_FALSE(QFile::exists(folder.file("Resource/xmlparse/dicsearch/xmlfilepath.js")));
}

TEST_F(ResultPage, AResultThatCannotBeSavedShowsAMessageAndNoPage) {
    g_currentuser.mid = "li";
    testing_support::ScriptedMessageBoxes boxes;
    // A folder where the result file should be cannot be replaced by a file.
    folder.write("Resource/xmlparse/dicsearch/index.html", "<html></html>");
    // Writing a file below this path makes `_dicsc.xml` itself a folder.
    folder.write("users/li/temp/_dicsc.xml/blocker", "x");
    EXPECT_EQ(publish_result_page(QStringLiteral("<stensroot/>")), std::nullopt);
    EXPECT_EQ(boxes.shown().size(), 1u);
    // The XML fails first, so the script must not have been tried.
    EXPECT_FALSE(QFile::exists(folder.file("users/li/temp/dicsearch/xmlfilepath.js")));
}

} // namespace
