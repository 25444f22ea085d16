/*
 * Runs whole saves in a scratch folder and compares the list, the page files and the message boxes
 * afterwards. The fixture supplies a notebook folder and a template, a fixed clock makes the page
 * names predictable, and scripted boxes answer for the learner. An answer must be queued before
 * the save that asks for it. The last test needs no folder and checks which names count as
 * notebook pages.
 */
#include "client/notebook/notebook_list.h"
#include "client/notebook/syntax_notebook.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const notebook_messages messages{"Hint", "Replace?", "Saved", "Failed"};

class NotebookSave : public testing::Test {
  protected:
    // The .keep file only brings the folder into being, and pages() does not count it. No list is
    // written, so a first save has to manage without one.
    NotebookSave() {
        folder.write("syntax_lib/.keep", "");
        folder.write("template.html", "<body>#savedata#</body>");
    }

    // The default time gives the stamp 261215090807, so the first save of a new object writes
    // 2612150908071.html. Each call returns an object whose count starts at 0.
    syntax_notebook notebook(const char* when = "2026-12-15T09:08:07") const {
        const QDateTime stamp = QDateTime::fromString(QString::fromLatin1(when), Qt::ISODate);
        // The stamp is captured by copy because the notebook keeps the clock after this function
        // has returned.
        return syntax_notebook(folder.file("syntax_lib/"), folder.file("template.html"),
                               [stamp] { return stamp; });
    }
    QString list() const { return QString::fromUtf8(folder.read("syntax_lib/syntaxlist.txt")); }
    // Sorted by name, so a test can compare the whole list of files.
    QStringList pages() const {
        return QDir(folder.file("syntax_lib/")).entryList({"*.html"}, QDir::Files, QDir::Name);
    }
    QStringList texts() const {
        QStringList shown;
        for (const platform::MessageRequest& box : boxes.shown())
            shown << box.text;
        return shown;
    }

    testing_support::ScratchFolder folder;
    testing_support::ScriptedMessageBoxes boxes;
};

TEST_F(NotebookSave, FirstSaveWritesThePageAndAListOfOneRow) {
    syntax_notebook book = notebook();
    EXPECT_EQ(book.save({"叫", "to be called", "<p id=\"a\">叫</p>"}, messages), 1);
    // The columns are text, version, page, an empty date and the type "0".
    EXPECT_EQ(list(), "叫\tto be called\t2612150908071.html\t\t0\n");
    EXPECT_EQ(folder.read("syntax_lib/2612150908071.html"), "<body><p id=\"a\">叫</p></body>");
    EXPECT_EQ(texts(), QStringList{"Saved"});
    EXPECT_EQ(boxes.shown().front().title, "Hint");
}

TEST_F(NotebookSave, AppendsANewTextAndKeepsEveryEarlierRow) {
    // The rows are in no sorted order and the first has a date, so a save that sorted the list or
    // dropped a field would show here.
    folder.write("syntax_lib/syntaxlist.txt", "b\tB\tb.html\t2020\t0\na\tA\ta.html\t\t0\n");
    syntax_notebook book = notebook();
    book.save({"c", "C", "<i>c</i>"}, messages);
    EXPECT_EQ(list(), "b\tB\tb.html\t2020\t0\na\tA\ta.html\t\t0\nc\tC\t2612150908071.html\t\t0\n");
}

// Two rows share the text; only the first in list order is replaced, in
// place, keeping its date, and its old page goes once the list is written.
TEST_F(NotebookSave, ReplacingAsksAndChangesOnlyTheFirstMatchingRow) {
    const QByteArray before = "x\tX\tx1.html\t2020\t0\nq\tQ\tq.html\t\t0\nx\tX2\tx2.html\t\t0\n";
    folder.write("syntax_lib/syntaxlist.txt", before);
    folder.write("syntax_lib/x1.html", "old");
    folder.write("syntax_lib/x2.html", "other");

    // Answer 2 declines. The count stays at 0, so the accepted save further down still gets the
    // name that ends in 1.
    boxes.answer_next(2);
    syntax_notebook book = notebook();
    EXPECT_EQ(book.save({"x", "new", "<b>x</b>"}, messages), 0);
    EXPECT_EQ(folder.read("syntax_lib/syntaxlist.txt"), before);
    EXPECT_EQ(pages(), (QStringList{"x1.html", "x2.html"}));
    EXPECT_EQ(book.m_syntax_count, 0);

    boxes.answer_next(1);
    EXPECT_EQ(book.save({"x", "new", "<b>x</b>"}, messages), 1);
    EXPECT_EQ(list(),
              "x\tnew\t2612150908071.html\t2020\t0\nq\tQ\tq.html\t\t0\nx\tX2\tx2.html\t\t0\n");
    // The page x1.html belonged to the replaced row and is gone; x2.html belongs to the second row
    // of the same text and stays.
    EXPECT_EQ(pages(), (QStringList{"2612150908071.html", "x2.html"}));
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(texts(), (QStringList{"Replace?", "Replace?", "Saved"}));
}

// The key is compared as plain text: quotes, a missing text and tabs (kept
// as spaces, so the row stays one row) find their own row and no other.
TEST_F(NotebookSave, TheDuplicateTestComparesPlainTextOfAnyCharacter) {
    // The second row has an empty first column, the key that a missing Chinese text is stored
    // under.
    folder.write("syntax_lib/syntaxlist.txt", "it's\tA\ta.html\t\t0\n\tB\tb.html\t\t0\n");
    syntax_notebook book = notebook();
    // "it'" is only the beginning of "it's", so no question is asked and a row is added.
    book.save({"it'", "no match", ""}, messages);
    // The tab and the line break would split the row; both are stored as spaces.
    book.save({"tab\there", "line\nbreak", ""}, messages);
    EXPECT_EQ(texts(), (QStringList{"Saved", "Saved"}));
    // The empty text matches the second row, which keeps its place and gets the third page name.
    boxes.answer_next(1);
    book.save({"", "empty key", ""}, messages);
    EXPECT_EQ(list(), "it's\tA\ta.html\t\t0\n\tempty key\t2612150908073.html\t\t0\n"
                      "it'\tno match\t2612150908071.html\t\t0\n"
                      "tab here\tline break\t2612150908072.html\t\t0\n");
}

TEST_F(NotebookSave, PageNamesNeverReuseAFileOfTheFolder) {
    folder.write("syntax_lib/2612150908071.html", "kept");
    folder.write("syntax_lib/2612150908072.html", "kept");
    syntax_notebook book = notebook();
    // The numbers 1 and 2 are taken, so this save ends up at 3, and the next one goes on to 4.
    book.save({"a", "", ""}, messages);
    book.save({"b", "", ""}, messages);
    EXPECT_EQ(list(), "a\t\t2612150908073.html\t\t0\nb\t\t2612150908074.html\t\t0\n");
    EXPECT_EQ(folder.read("syntax_lib/2612150908071.html"), "kept");
    // A new opening in the same second counts from 1 again and still finds a
    // free name; replacing a row never deletes the page just written.
    boxes.answer_next(1);
    // Here 1 to 4 are all taken, so the page gets 5, and the page ending in 3, which row "a" named
    // until now, is deleted.
    syntax_notebook again = notebook();
    again.save({"a", "again", "A"}, messages);
    EXPECT_EQ(folder.read("syntax_lib/2612150908075.html"), "<body>A</body>");
    EXPECT_FALSE(QFile::exists(folder.file("syntax_lib/2612150908073.html")));
}

TEST_F(NotebookSave, AnUnreadableListStopsTheSaveBeforeAnythingIsWritten) {
    // The length is given because the data holds a zero byte, where a plain C string would end. A
    // good row stands before the damage, so the test also shows that the list is not cut down to
    // its readable part.
    const QByteArray damaged("a\tA\ta.html\t\t0\n\xff\xfe\x00garbage", 23);
    folder.write("syntax_lib/syntaxlist.txt", damaged);
    syntax_notebook book = notebook();
    EXPECT_EQ(book.save({"b", "B", "<b/>"}, messages), 1);
    EXPECT_EQ(folder.read("syntax_lib/syntaxlist.txt"), damaged);
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_EQ(texts(), QStringList{"Failed"});
}

// The list names a place that cannot be written: the new page goes again and
// the failure is told.
TEST_F(NotebookSave, AFailedListSaveRemovesTheNewPage) {
    // The link points into a folder that does not exist: there is no list to read, as before a
    // first save, and no place to write one. Without the link the rest would prove nothing, hence
    // the assertion.
    ASSERT_TRUE(QFile::link(folder.file("no/such/folder/list.txt"),
                            folder.file("syntax_lib/syntaxlist.txt")));
    syntax_notebook book = notebook();
    EXPECT_EQ(book.save({"a", "A2", "<a/>"}, messages), 1);
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_EQ(texts(), QStringList{"Failed"});
}

TEST_F(NotebookSave, AMissingTemplateSavesNothingAndAnEmptyOneSavesAnEmptyPage) {
    QFile::remove(folder.file("template.html"));
    syntax_notebook book = notebook();
    book.save({"a", "", "<a/>"}, messages);
    EXPECT_TRUE(pages().isEmpty());
    EXPECT_FALSE(QFile::exists(book.list_file()));
    // Only a missing template stops a save; an empty one has no mark to replace and gives an empty
    // page.
    folder.write("template.html", "");
    book.save({"a", "", "<a/>"}, messages);
    // The name still ends in 1, because the failed save returned before it took a number.
    EXPECT_EQ(folder.read("syntax_lib/2612150908071.html"), "");
    EXPECT_EQ(texts(), (QStringList{"Failed", "Saved"}));
}

TEST(NotebookList, PageNamesOnlyNameHtmlFilesInsideTheFolder) {
    // The ending counts in any letter case.
    for (const char* name : {"a.html", "2612150908071.HTML"})
        EXPECT_TRUE(is_notebook_page_name(QString::fromUtf8(name))) << name;
    // Refused are the empty name, paths with either kind of slash, other endings, and "C:a.html",
    // which has no slash but names a drive on Windows.
    for (const char* name : {"", "../a.html", "sub/a.html", "a\\b.html", "syntaxlist.txt",
                             "combination.js", "C:a.html"})
        EXPECT_FALSE(is_notebook_page_name(QString::fromUtf8(name))) << name;
}

} // namespace
