/*
 * Right-clicks nodes of a real lesson panel and checks which menu pops, which captions are visible
 * in it and that the clicked node becomes current. The fixture writes a small lesson list before
 * the panel loads it, then shows the panel, since the clicks need laid-out items. The helpers find
 * nodes by their position in the tree, so the tests depend on the order of the lines in that list.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/library/control_locallessons.h"
#include "client/library/pop_menu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {

using testing_support::ScriptedMessageBoxes;

QStringList shown_texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Hidden actions are skipped, which is why the hidden "Property" of the lesson menu is
        // absent from the expected texts.
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

class PopMenu : public AppFolderTest {
  protected:
    PopMenu() {
        g_currentuser.mid = "learner";
        folder.write("users/learner/m1.vxmi",
                     "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\nl2\tTwo\tm1\t2\n");
        // Only l1 gets a main.html. l2 has none and so serves as the missing lesson.
        folder.write("users/learner/l1/main.html", "");
        panel.set_unit_size(1591, 1196);
        panel.initializtion_locallessons();
        // An item under a collapsed parent has an empty visualItemRect(), so the material is
        // expanded to make its lessons clickable.
        panel.tv_1->topLevelItem(0)->child(0)->child(0)->setExpanded(true);
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    QTreeWidgetItem* root() const { return panel.tv_1->topLevelItem(0); }
    QTreeWidgetItem* material() const { return root()->child(0)->child(0); }

    // The menu the right click popped, after closing it again.
    QMenu* right_click(QTreeWidgetItem* item) {
        const QPoint at = panel.tv_1->visualItemRect(item).center();
        // visualItemRect() is in viewport coordinates, so the event goes to the viewport and not
        // to the tree widget.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                panel.tv_1->viewport()->mapToGlobal(at));
        // sendEvent() returns after the event is handled, so a popped menu is already visible to
        // the loop below. Null is returned when none is.
        QApplication::sendEvent(panel.tv_1->viewport(), &event);
        QMenu* shown = nullptr;
        for (QMenu* menu :
             {panel.mpopmenu->m_lessons, panel.mpopmenu->m_lesson, panel.mpopmenu->m_lessondown}) {
            if (menu->isVisible()) {
                shown = menu;
                menu->hide();
            }
        }
        return shown;
    }

    ScriptedMessageBoxes boxes;
    control_locallessons panel{nullptr};
};

TEST_F(PopMenu, EachKindOfNodeGetsItsOwnMenuAndIsSelectedFirst) {
    const struct {
        const char* name;
        QTreeWidgetItem* item;
        QMenu* menu;
        QStringList texts;
    } cases[] = {
        {"root", root(), nullptr, {}},
        {"class", root()->child(0), nullptr, {}},
        {"material", material(), panel.mpopmenu->m_lessons, {"Property", "delete"}},
        {"present lesson",
         material()->child(0),
         panel.mpopmenu->m_lesson,
         {"Open Lesson", "delete"}},
        {"missing lesson", material()->child(1), panel.mpopmenu->m_lessondown, {"download."}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(right_click(row.item), row.menu);
        // Also checked for the root and the class: the selection moves even when no menu pops.
        EXPECT_EQ(panel.tv_1->currentItem(), row.item);
        if (row.menu) {
            EXPECT_EQ(shown_texts(row.menu), row.texts);
        }
    }
}

TEST_F(PopMenu, CaptionsComeFromTheLanguageFile) {
    folder.write("language/en.ini", "[WMAIN]\npopProperty=Properties\npopOpenLesson=Open\n"
                                    "popDeleteMaterial=Delete book\npopDeleteLesson=Delete\n"
                                    "popDownLesson=Download\n");
    // Set after the panel was built, so the new captions can come only from the languagechanged()
    // call that follows, which the panel has to pass on to its menus.
    g_curlanguageinifille = "en.ini";
    panel.languagechanged();
    EXPECT_EQ(shown_texts(panel.mpopmenu->m_lessons), QStringList({"Properties", "Delete book"}));
    EXPECT_EQ(shown_texts(panel.mpopmenu->m_lesson), QStringList({"Open", "Delete"}));
    EXPECT_EQ(shown_texts(panel.mpopmenu->m_lessondown), QStringList({"Download"}));
}

} // namespace
