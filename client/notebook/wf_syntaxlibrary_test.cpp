/*
 * Drives the real notebook window with pages loaded in its web view. The fixture lays out a
 * learner's folder first, because the window reads the list as it opens; each test then opens the
 * window and stores it in book, which the helpers labels and entry rely on. Loading and scrolling
 * finish later and are waited for, while changes the tree makes during a choice are checked at
 * once.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/controls/control_checkbox.h"
#include "client/controls/control_picbutton.h"
#include "client/notebook/testing/marked_item.h"
#include "client/notebook/wf_syntaxlibrary.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/web/lesson_page_view.h"

#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A saved pattern's page: the pattern and its examples as the syntax page
// marks them.
QByteArray saved_page(const QByteArray& name, int examples) {
    // For the name "a" and two examples the ids are a1 and a2 but the texts a-1 and a-2, so an id
    // that turned up as a label would be noticed.
    QByteArray html = "<script src=\"combination.js\"></script><section qotype=\"syntax\" id=\"" +
                      name + "\" chinese=\"" + name + "\">";
    for (int i = 1; i <= examples; ++i)
        html += "<p qotype=\"syntaxitem\" id=\"" + name + QByteArray::number(i) + "\" chinese=\"" +
                name + "-" + QByteArray::number(i) + "\">" + name + "</p>";
    return html + "</section>";
}

class NotebookWindow : public AppFolderTest {
  protected:
    NotebookWindow() {
        // The learner's folder is found through this id, so it must be set before a window opens.
        g_currentuser.mid = "learner";
        // Written to the template folder only, so a copy in the notebook folder can only come from
        // the window.
        folder.write("Resource/syntax_template/combination.js",
                     read_source("Resource/syntax_template/combination.js"));
        // The rows are out of order to make the sorting visible, and the last one names a page
        // outside the notebook folder.
        folder.write("users/learner/syntax_lib/syntaxlist.txt",
                     "c\tC\tc.html\t\t0\na\tA\ta.html\t\t0\nb\tB\tb.html\t\t0\n"
                     "d\tD\t../outside.html\t\t0\n");
        folder.write("users/learner/syntax_lib/a.html", saved_page("a", 2));
        folder.write("users/learner/syntax_lib/b.html", saved_page("b", 1));
        // This file does exist, so if it is not shown, the name was refused and not merely missing
        // on disk.
        folder.write("users/learner/outside.html", saved_page("x", 1));
    }
    ~NotebookWindow() override {
        // A test that ended before opening its window leaves none to close.
        if (wf_syntaxlibrary* book = global_window<wf_syntaxlibrary>())
            book->close();
        // The page view goes before the web engine's profile does.
        EXPECT_TRUE(testing_support::wait_for([] { return !global_window<wf_syntaxlibrary>(); }));
    }
    static QByteArray read_source(const char* relative) {
        QFile file(QStringLiteral(MORIVANTA_RESOURCES_DIR "/") + relative);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QStringList labels(QTreeWidgetItem* parent = nullptr) const {
        QStringList texts;
        QTreeWidget* tree = book->tv_1;
        const int count = parent ? parent->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count; ++i)
            texts << (parent ? parent->child(i) : tree->topLevelItem(i))->text(0);
        return texts;
    }
    // Counts in the sorted tree, not in the file: 0 is "a" and 3 is "d".
    QTreeWidgetItem* entry(int i) const { return book->tv_1->topLevelItem(i); }

    wf_syntaxlibrary* book = nullptr;
};

TEST_F(NotebookWindow, ListsTheEntriesSortedAndShowsTheChosenPageWithItsExamples) {
    book = window_open<wf_syntaxlibrary>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(book));
    EXPECT_EQ(book->windowTitle(), "Morivanta Notebook");
    EXPECT_TRUE(QFile::exists(folder.file("users/learner/syntax_lib/combination.js")));
    EXPECT_EQ(labels(), (QStringList{"a", "b", "c", "d"}));

    // The choice only starts the loading; the examples appear after the page is complete and has
    // answered the query.
    book->tv_1->setCurrentItem(entry(0));
    ASSERT_TRUE(testing_support::wait_for([&] { return entry(0)->childCount() == 2; },
                                          testing_support::page_wait_ms));
    EXPECT_EQ(labels(entry(0)), (QStringList{"1.a-1", "2.a-2"}));
    EXPECT_TRUE(entry(0)->isExpanded());

    // An example scrolls the page without loading another.
    book->tv_1->setCurrentItem(entry(0)->child(1));
    // Asked again and again until the page has marked the element, since the scrolling script
    // takes effect at its own pace.
    EXPECT_TRUE(testing_support::wait_for([&] {
        return testing_support::query_page(*book->ole_2, marked_item_script).value.toString() ==
               "a2";
    }));

    // Another entry takes the examples off the entry chosen before.
    book->tv_1->setCurrentItem(entry(1));
    // No wait is needed, because the old examples are deleted while the choice is handled.
    EXPECT_EQ(entry(0)->childCount(), 0);
    ASSERT_TRUE(testing_support::wait_for([&] { return entry(1)->childCount() == 1; },
                                          testing_support::page_wait_ms));
    // Left at false, it would stop every later example from scrolling the page.
    EXPECT_TRUE(book->m_isscrollopen);

    // A row that names a file outside the notebook shows nothing new. The
    // choice is handled as it is made, and a page asked for is the view's
    // address from then on.
    const QString shown = book->ole_2->address();
    book->tv_1->setCurrentItem(entry(3));
    EXPECT_EQ(book->ole_2->address(), shown);

    // The switch labels the entries by their translations and back.
    QTest::mouseClick(book->uo_1, Qt::LeftButton);
    EXPECT_EQ(labels(), (QStringList{"A", "B", "C", "D"}));
    QTest::mouseClick(book->uo_1, Qt::LeftButton);
    EXPECT_EQ(labels(), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(NotebookWindow, TheCaptionButtonsFollowTheRightEdgeAndTheListTheBottom) {
    book = window_open<wf_syntaxlibrary>();
    // 3360 x 2000 units are whole pixels.
    set_unit_geometry(*book, {0, 0, 3360, 2000});
    // Called directly, so the checks do not depend on when a resize event arrives.
    book->of_resize();
    // That is 3213; the two buttons after it follow at 3121 and 3029.
    EXPECT_EQ(book->p_close->unit_x(), 3360 - 87 - 60);
    EXPECT_EQ(book->p_max->unit_x(), book->p_close->unit_x() - 87 - 5);
    EXPECT_EQ(book->p_min->unit_x(), book->p_max->unit_x() - 87 - 5);
    EXPECT_EQ(book->uo_1->unit_y(), 2000 - 84 - 100);
    // The page keeps its top left corner, and only its size follows the window: 2414 by 1720 here.
    EXPECT_EQ(book->ole_2->unit_geometry(),
              (UnitRect{891, 180, 3360 - 891 - 55, 2000 - 180 - 100}));
}

} // namespace
