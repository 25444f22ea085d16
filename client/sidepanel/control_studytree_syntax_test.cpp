/*
 * Drives the syntax side tree together with the lesson's syntax window and the syntax notebook,
 * over real page loads. The fixture puts a side tree on the host, and open_syntax() opens the
 * window that fills that tree from the sample lesson. The tests then act by mouse click, tree
 * choice or page click, and compare the tree's labels, the item marked in the page and the
 * notebook's files. Pages load asynchronously, so a check that depends on a load sits behind a
 * wait.
 */
#include "client/exercise_page/testing/exercise_pages_test_support.h"
#include "client/notebook/testing/marked_item.h"
#include "client/notebook/wf_syntaxlibrary.h"
#include "client/page_exercises/wf_syntax.h"
#include "client/sidepanel/control_studytree_syntax.h"
#include "platform/testing/event_wait.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Reads the first column of one level: the top-level items when `parent` is null, else the direct
// children of that item. Deeper levels are not visited, so patterns and their examples are
// compared separately.
QStringList labels(const QTreeWidget& tree, QTreeWidgetItem* parent = nullptr) {
    QStringList texts;
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    for (int i = 0; i < count; ++i)
        texts << (parent ? parent->child(i) : tree.topLevelItem(i))->text(0);
    return texts;
}

class SyntaxWindow : public ExercisePagesTest {
  protected:
    SyntaxWindow() : side(new control_studytree_syntax(&host)) {
        side->set_unit_geometry({0, 0, 699, 1260});
        side->show();
    }
    // Either window may be absent, as a test need not open the notebook. The wait uses EXPECT
    // because gtest's fatal assertions cannot be used in a destructor.
    ~SyntaxWindow() override {
        if (wf_syntaxlibrary* notebook = global_window<wf_syntaxlibrary>())
            notebook->close();
        if (wf_syntax* syntax = global_window<wf_syntax>())
            syntax->close();
        // The page views go before the web engine's profile does.
        EXPECT_TRUE(testing_support::wait_for(
            [] { return !global_window<wf_syntax>() && !global_window<wf_syntaxlibrary>(); }));
    }

    // The syntax window over the sample lesson, its tree bound the way the
    // side panel binds it while the window opens.
    wf_syntax* open_syntax() {
        wf_syntax* syntax = window_open<wf_syntax>(&host);
        side->of_reset();
        syntax->setlessondir(lesson());
        set_unit_geometry(*syntax, {800, 0, 2800, 2800});
        syntax->show();
        // The three top-level items are the sample's three patterns, and their arrival shows that
        // the page has filled the tree. EXPECT is needed because a fatal assertion cannot stand in
        // a function that returns a value.
        EXPECT_TRUE(testing_support::wait_for([&] { return side->tv_1->topLevelItemCount() == 3; },
                                              testing_support::page_wait_ms));
        return syntax;
    }

    testing_support::ScriptedMessageBoxes boxes;
    control_studytree_syntax* const side;
};

TEST_F(SyntaxWindow, TheTreeListsThePatternsWithNumberedExamplesAndFollowsTheSwitch) {
    wf_syntax* syntax = open_syntax();
    QTreeWidget& tree = *side->tv_1;
    EXPECT_EQ(labels(tree), (QStringList{"主语 + 叫 + 名字", "……，你呢？", "A 是 B"}));
    EXPECT_EQ(labels(tree, tree.topLevelItem(0)),
              (QStringList{"1.我叫李华。", "2.你叫什么名字？", "3.她叫安娜。"}));
    // The examples are already in the tree here, so this shows that a pattern starts closed, not
    // that it is empty.
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        EXPECT_FALSE(tree.topLevelItem(i)->isExpanded()) << i;

    QTest::mouseClick(side->uo_2, Qt::LeftButton);
    EXPECT_TRUE(syntax->m_isshowversion);
    // The tree has three patterns in both languages, so the count alone could pass on the old
    // content. The translated label and its two examples show that the refill is done.
    ASSERT_TRUE(testing_support::wait_for([&] {
        return tree.topLevelItemCount() == 3 && tree.topLevelItem(2)->text(0) == "A is B" &&
               tree.topLevelItem(2)->childCount() == 2;
    }));
    EXPECT_EQ(labels(tree, tree.topLevelItem(2)),
              (QStringList{"1.I'm American.", "2.He is my friend."}));

    // Choosing an example scrolls the page to it and marks it.
    tree.setCurrentItem(tree.topLevelItem(2)->child(1));
    // The child at index 1 is the example numbered 2, and its page id ends in that number.
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return page_text(*syntax->ole_2, marked_item_script) == "syntax-shie2"; }));

    // A second page load leaves one copy of each item.
    syntax->setlessondir(lesson());
    EXPECT_TRUE(testing_support::wait_for([&] { return syntax->ole_2->page_loaded(); },
                                          testing_support::page_wait_ms));
    // A load that added to the old items instead of replacing them would leave six patterns.
    EXPECT_TRUE(testing_support::wait_for([&] { return tree.topLevelItemCount() == 3; }));

    syntax->close();
    // There is no wait here: the tree must already be empty when close() returns.
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

// A click on a pattern's save button stores the pattern as the lesson shows
// it, without the mark of the item chosen in the tree; the notebook window
// then lists it and shows its page with its examples.
TEST_F(SyntaxWindow, ASavedPatternShowsInTheNotebookWithItsExamples) {
    wf_syntax* syntax = open_syntax();
    // The markup is read before the tree choice below marks the pattern, so `shown` is the
    // unmarked form that the saved page must contain.
    const QString shown =
        page_text(*syntax->ole_2, "document.getElementById('syntax-jiao').outerHTML");
    ASSERT_FALSE(shown.isEmpty());
    side->tv_1->setCurrentItem(side->tv_1->topLevelItem(0));
    // Waiting for the mark makes sure that the save click comes while the pattern is marked.
    // Without it, the check that the mark is not saved could pass by chance.
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return page_text(*syntax->ole_2, marked_item_script) == "syntax-jiao"; }));
    testing_support::click_page_element(*syntax->ole_2, "save-syntax-jiao");
    const QString notebook = folder.file("users/learner/syntax_lib/");
    ASSERT_TRUE(
        testing_support::wait_for([&] { return QFile::exists(notebook + "syntaxlist.txt"); }));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "The pattern is saved in your syntax notebook.");
    // The line holds five tab-separated fields: row[0] is the pattern, row[1] its translation, and
    // row[2] the name of the file in the same folder that keeps the saved markup. trimmed() takes
    // off the line end before the split.
    const QStringList row =
        QString::fromUtf8(folder.read("users/learner/syntax_lib/syntaxlist.txt"))
            .trimmed()
            .split(u'\t');
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[0], "主语 + 叫 + 名字");
    EXPECT_EQ(row[1], "Subject + 叫 + name: to be called");
    EXPECT_TRUE(
        QString::fromUtf8(folder.read("users/learner/syntax_lib/" + row[2])).contains(shown));

    // Saving the same pattern again asks first; No keeps the notebook.
    boxes.answer_next(2);
    // The answer is set before the click that raises the box; 2 picks the second button of Yes and
    // No.
    testing_support::click_page_element(*syntax->ole_2, "save-syntax-jiao");
    ASSERT_TRUE(testing_support::wait_for([&] { return boxes.shown().size() == 2; }));
    EXPECT_EQ(boxes.shown()[1].buttons, MessageButtons::YesNo);

    wf_syntaxlibrary* book = window_open<wf_syntaxlibrary>(&host);
    ASSERT_TRUE(book);
    EXPECT_TRUE(QFile::exists(notebook + "combination.js"));
    // One label, not two, shows that answering No added no second row.
    ASSERT_EQ(labels(*book->tv_1), QStringList{"主语 + 叫 + 名字"});
    book->tv_1->setCurrentItem(book->tv_1->topLevelItem(0));
    QTreeWidgetItem* entry = book->tv_1->topLevelItem(0);
    // The entry gets its examples only after it is chosen and its page has loaded, hence the wait
    // with the page limit.
    ASSERT_TRUE(testing_support::wait_for([&] { return entry->childCount() == 3; },
                                          testing_support::page_wait_ms));
    EXPECT_EQ(labels(*book->tv_1, entry),
              (QStringList{"1.我叫李华。", "2.你叫什么名字？", "3.她叫安娜。"}));
    EXPECT_TRUE(entry->isExpanded());
    // Choosing a pattern in the notebook marks nothing in its page, unlike a choice in the side
    // tree.
    EXPECT_EQ(page_text(*book->ole_2, marked_item_script), "");
}

} // namespace
