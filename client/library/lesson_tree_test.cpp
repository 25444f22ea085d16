/*
 * Checks the lesson tree at two levels, starting from list files and lesson folders written below
 * a test folder. The first tests read those into nodes with read_lesson_tree() and compare the
 * result as indented text or field by field. The later ones build a panel over the same kind of
 * files and look at its tree items: pictures, lessons made on opening, the root's label, and what
 * a rebuild keeps. The files must be written before the tree is built, since later changes on disk
 * show only after another build. A build replaces the items, so item pointers taken before it must
 * not be used after it.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/library/control_locallessons.h"
#include "client/library/lesson_tree_items.h"
#include "client/library/lesson_tree_model.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <map>

namespace {

// The helpers write below users/learner/, the folder of the user that the constructor logs in. The
// two must agree: read_lesson_tree() looks in the current user's folder, and without one returns
// the root alone.
class LessonTree : public AppFolderTest {
  protected:
    LessonTree() { g_currentuser.mid = "learner"; }

    // The text holds tab-separated lines: first the class (id, name, gxsj), then the material (id,
    // name, class id, order), then its lessons (id, name, material id, order).
    void write_list(const QString& name, const QByteArray& text) {
        folder.write("users/learner/" + name, text);
    }
    // An empty folder is enough: a lesson counts as present by its folder's name, whatever the
    // folder holds.
    void make_lesson_folder(const QString& id) {
        QDir().mkpath(folder.file("users/learner/" + id));
    }
};

// One line per node, indented by depth: label, id, and for a lesson
// whether it is present.
void outline(const LessonTreeNode& node, int depth, QStringList& lines) {
    // Two blanks per level: lesson l1 below root, class and material is at depth 3 and gives six
    // blanks and "One [l1]", then " yes" or " no".
    QString line = QString(depth * 2, u' ') + node.label + " [" + node.data.value + "]";
    if (node.data.style == u"lesn_item")
        line += " " + node.data.memo;
    lines << line;
    for (const LessonTreeNode& child : node.children)
        outline(child, depth + 1, lines);
}

QStringList outline(const LessonTreeNode& root) {
    QStringList lines;
    outline(root, 0, lines);
    return lines;
}

TEST_F(LessonTree, BuildsFromTheListFilesOfTheUserFolder) {
    // The values are picked so that a wrong comparison shows. gxsj 10 beats 9 only as a number,
    // while class "10" comes before "9" only as text. In material m1 the empty order of lesson 7
    // counts as 7, so it falls between the orders 6 and 8. Where a material stands in two files,
    // both nodes list the lessons of both, though the first gets a copy and the last takes the
    // nodes themselves.
    const struct {
        const char* name;
        std::map<QString, QByteArray> lists;
        QStringList lesson_folders;
        QStringList expected;
    } cases[] = {
        {"an empty user folder gives the root alone", {}, {}, {"Lessons []"}},
        {"a class shared by two files takes the name with the greatest gxsj",
         {{"a.vxmi", "c1\tNewest\t10\nm1\tBook A\tc1\t1\nl1\tOne\tm1\t1\n"},
          {"b.vxmi", "c1\tOlder\t9\nm2\tBook B\tc1\t2\n"}},
         {"l1"},
         {"Lessons []", "  Newest [c1]", "    Book A [m1]", "      One [l1] yes",
          "    Book B [m2]"}},
        {"classes sort as text, materials and lessons by number, an empty order by id",
         {{"a.vxmi", "9\tNine\t1\nm1\tFirst\t9\t2\n8\tEight\tm1\t8\n"
                     "6\tSix\tm1\t6\n7\tSeven\tm1\t\n10\tTen\tm1\t  \n"},
          {"b.vxmi", "10\tTen\t1\nm2\tOnly\t10\t\n"},
          {"c.vxmi", "9\tNine\t1\nm0\tSecond\t9\t10\n"}},
         {},
         {"Lessons []", "  Ten [10]", "    Only [m2]", "  Nine [9]", "    First [m1]",
          "      Six [6] no", "      Seven [7] no", "      Eight [8] no", "      Ten [10] no",
          "    Second [m0]"}},
        {"a material copied under another name lists the lessons of both files",
         {{"m1.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\n"},
          {"copy.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl2\tTwo\tm1\t2\n"}},
         {"l2"},
         {"Lessons []", "  Class [c1]", "    Book [m1]", "      One [l1] no", "      Two [l2] yes",
          "    Book [m1]", "      One [l1] no", "      Two [l2] yes"}},
        {"rows join by id across files; rows whose parent is missing are not shown",
         {{"a.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl9\tNine\tm2\t1\n"},
          {"b.vxmi", "c1\tClass\t1\nm2\tOther\tc1\t2\nl8\tLost\tm7\t1\n"},
          {"c.vxmi", "c2\tAlone\t1\n"},
          {"d.vxmi", "c3\tMissing class\t1\nm3\tOrphan\tc9\t1\n"},
          {"notes.txt", "c4\tNot a list\t1\n"}},
         {},
         {"Lessons []", "  Class [c1]", "    Book [m1]", "    Other [m2]", "      Nine [l9] no",
          "  Alone [c2]", "  Missing class [c3]"}},
        {"a list file counts in any letter case; a hidden one or a folder so named does not",
         {{"A.VXMI", "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\n"},
          {".hidden.vxmi", "c2\tHidden\t1\n"}},
         {"l1", "folder.vxmi"},
         {"Lessons []", "  Class [c1]", "    Book [m1]", "      One [l1] yes"}},
        {"ids that name no folder of their own are never present",
         {{"a.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\n\tEmpty\tm1\t1\n..\tUp\tm1\t2\n"
                     "a/b\tSlash\tm1\t3\n.\tDot\tm1\t4\n"}},
         {"a/b"},
         {"Lessons []", "  Class [c1]", "    Book [m1]", "      Empty [] no", "      Up [..] no",
          "      Slash [a/b] no", "      Dot [.] no"}},
        {"a material without an id takes the lessons with an empty parent, not those without one",
         {{"a.vxmi", "c1\tClass\t1\n\tNo id\tc1\t1\nl1\tEmpty parent\t\t1\nl2\tNo parent\n"}},
         {},
         {"Lessons []", "  Class [c1]", "    No id []", "      Empty parent [l1] no"}},
        {"a byte-order mark, CR LF and empty lines among the lessons",
         {{"a.vxmi", "\xEF\xBB\xBF"
                     "c1\tClass\t1\r\nm1\tBook\tc1\t\r\nl1\tOne\tm1\t1\r\n\r\n"
                     "l2\tTwo\tm1\t2\r\n\r\n"}},
         {"l1"},
         {"Lessons []", "  Class [c1]", "    Book [m1]", "      One [l1] yes",
          "      Two [l2] no"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The cases share one test folder, so the lists and lesson folders of the previous case
        // must go, or their rows would join this case's tree.
        QDir(folder.file("users")).removeRecursively();
        for (const auto& [name, text] : row.lists)
            write_list(name, text);
        for (const QString& id : row.lesson_folders)
            make_lesson_folder(id);
        // Compares the order of the lines as well as their text; a failing case does not stop
        // those after it.
        EXPECT_EQ(outline(read_lesson_tree("Lessons")), row.expected);
    }
}

TEST_F(LessonTree, AMaterialRemembersItsListFile) {
    write_list("package-17.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\n");
    const LessonTreeNode root = read_lesson_tree("Lessons");
    // The sizes are asserted, not just expected, because indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(root.children.size(), 1u);
    ASSERT_EQ(root.children[0].children.size(), 1u);
    EXPECT_EQ(root.children[0].children[0].data.listfile, "package-17.vxmi");
}

TEST_F(LessonTree, ThePanelShowsTheTreeWithItsPicturesAndRebuildsOnRefresh) {
    write_list("m1.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\nl2\tTwo\tm1\t2\n");
    make_lesson_folder("l1");
    control_locallessons panel(nullptr);
    EXPECT_EQ(panel.initializtion_locallessons(), 1);
    ASSERT_EQ(panel.tv_1->topLevelItemCount(), 1);
    QTreeWidgetItem* root = panel.tv_1->topLevelItem(0);
    QTreeWidgetItem* class_item = root->child(0);
    QTreeWidgetItem* material = class_item->child(0);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(item_picture(root), picture_root);
    EXPECT_TRUE(class_item->isExpanded());
    // The node was read with picture_class; the changed picture shows that the panel followed the
    // expansion made while the tree was filled.
    EXPECT_EQ(item_picture(class_item), picture_class_open);
    EXPECT_FALSE(material->isExpanded());
    EXPECT_EQ(item_picture(material), picture_material);
    EXPECT_EQ(item_data(material).listfile, "m1.vxmi");
    // A material's lessons are made as it is first expanded; until then
    // it shows that it can be.
    EXPECT_EQ(material->childCount(), 0);
    EXPECT_EQ(material->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // The view hears of each change, so that it draws the new picture.
    QSignalSpy changed(panel.tv_1->model(), &QAbstractItemModel::dataChanged);
    // Both spies start after the build, so the counts below cover just the expanding and
    // collapsing done here.
    QSignalSpy inserted(panel.tv_1->model(), &QAbstractItemModel::rowsInserted);
    material->setExpanded(true);
    EXPECT_EQ(item_picture(material), picture_material_open);
    // One insertion for two lessons: they are added to the material as a list, not one by one.
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][0].toModelIndex(), panel.tv_1->indexFromItem(material));
    ASSERT_EQ(material->childCount(), 2);
    EXPECT_EQ(item_picture(material->child(0)), picture_lesson_present);
    EXPECT_EQ(item_data(material->child(0)).memo, "yes");
    EXPECT_EQ(item_picture(material->child(1)), picture_lesson_missing);
    class_item->setExpanded(false);
    EXPECT_EQ(item_picture(class_item), picture_class);
    // One change for the material's new picture and one for the class's; making the lessons adds
    // none.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[1][0].toModelIndex(), panel.tv_1->indexFromItem(class_item));

    QDir(folder.file("users/learner/l1")).removeRecursively();
    const int builds = panel.builds();
    emit panel.cb_refresh->mouseup();
    EXPECT_EQ(panel.builds(), builds + 1);
    // Walks down from the top again because the refresh deleted the earlier items. The last
    // child() finds a lesson only if the rebuild made those of the material, which was left
    // expanded inside a collapsed class.
    EXPECT_EQ(item_data(panel.tv_1->topLevelItem(0)->child(0)->child(0)->child(0)).memo, "no");
}

// However the learner opens a material, its lessons are there.
TEST_F(LessonTree, EachWayOfOpeningAMaterialShowsItsLessons) {
    write_list("m1.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\nl2\tTwo\tm1\t2\n");
    write_list("m2.vxmi", "c1\tClass\t1\nm2\tBook 2\tc1\t2\nl3\tThree\tm2\t1\n");
    control_locallessons panel(nullptr);
    panel.initializtion_locallessons();
    QTreeWidgetItem* class_item = panel.tv_1->topLevelItem(0)->child(0);
    QTreeWidgetItem* first = class_item->child(0);
    QTreeWidgetItem* second = class_item->child(1);

    panel.tv_1->setCurrentItem(first);
    QTest::keyClick(panel.tv_1, Qt::Key_Right);
    EXPECT_TRUE(first->isExpanded());
    EXPECT_EQ(first->childCount(), 2);
    // Opening one material leaves the lessons of its neighbour unmade.
    EXPECT_EQ(second->childCount(), 0);

    panel.tv_1->setCurrentItem(class_item);
    // The asterisk key expands what lies below the current item, so the second material opens
    // without having been current itself.
    QTest::keyClick(panel.tv_1, Qt::Key_Asterisk);
    EXPECT_TRUE(second->isExpanded());
    ASSERT_EQ(second->childCount(), 1);
    EXPECT_EQ(second->child(0)->text(0), "Three");
    // Still 2, not 4: the waiting nodes were handed over at the first opening, so opening again
    // adds nothing.
    EXPECT_EQ(first->childCount(), 2);
}

TEST_F(LessonTree, TheRootTakesTheInterfaceLanguageWithoutARebuild) {
    write_list("m1.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\n");
    folder.write("language/cn.ini", "[WMAIN]\ntablTreeTitle=全部课程\n");
    folder.write("language/en.ini", "[WMAIN]\ntablTreeTitle=All lessons\n");
    g_curlanguageinifille = "cn.ini";
    control_locallessons panel(nullptr);
    panel.initializtion_locallessons();
    // An unchanged count after the language switch proves that the root was relabelled in place.
    const int builds = panel.builds();
    g_curlanguageinifille = "en.ini";
    panel.languagechanged();
    EXPECT_EQ(panel.tv_1->topLevelItem(0)->text(0), "All lessons");
    EXPECT_EQ(panel.builds(), builds);
}

// A download rebuilds the tree: the learner's place stays.
TEST_F(LessonTree, ARebuildKeepsTheExpandedItemsAndTheSelection) {
    write_list("m1.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\nl2\tTwo\tm1\t2\n");
    write_list("m2.vxmi", "c2\tOther\t2\nm2\tBook 2\tc2\t1\nl3\tThree\tm2\t1\n");
    control_locallessons panel(nullptr);
    panel.initializtion_locallessons();
    // Looks the item up from the top at each call, so it stays usable across rebuilds; without a
    // lesson number it gives the material.
    const auto item = [&](int klass, int material, int lesson = -1) {
        QTreeWidgetItem* found = panel.tv_1->topLevelItem(0)->child(klass)->child(material);
        return lesson < 0 ? found : found->child(lesson);
    };
    // Must come before the selection below: until the material is expanded it has no lesson items
    // to select.
    item(0, 0)->setExpanded(true);
    panel.tv_1->topLevelItem(0)->child(1)->setExpanded(false);
    panel.tv_1->setCurrentItem(item(0, 0, 1));

    make_lesson_folder("l2");
    panel.initializtion_locallessons();
    EXPECT_TRUE(item(0, 0)->isExpanded());
    EXPECT_EQ(item_picture(item(0, 0)), picture_material_open);
    // A fresh tree has its classes expanded, so this one is closed only because the place records
    // collapsed items too.
    EXPECT_FALSE(panel.tv_1->topLevelItem(0)->child(1)->isExpanded());
    // The item is new but its place is the same: the styles and values from the root down through
    // c1 and m1 to l2.
    EXPECT_EQ(panel.tv_1->currentItem(), item(0, 0, 1));
    EXPECT_EQ(item_data(item(0, 0, 1)).memo, "yes");

    // A selected lesson under a collapsed material stays selected.
    item(0, 0)->setExpanded(false);
    // The material is not expanded again, yet its lessons are made, because the selected place
    // begins with the material's own place.
    panel.initializtion_locallessons();
    EXPECT_FALSE(item(0, 0)->isExpanded());
    ASSERT_NE(panel.tv_1->currentItem(), nullptr);
    EXPECT_EQ(item_data(panel.tv_1->currentItem()).value, "l2");
}

} // namespace
