#pragma once

#include "client/library/lesson_tree_model.h"

#include <QSet>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The lesson tree control's items: each carries its sr_treeitemdata and its
// picture number, and shows the picture of that number from the tree's
// picture list.

sr_treeitemdata item_data(const QTreeWidgetItem* item);
void set_item_data(QTreeWidgetItem* item, const sr_treeitemdata& data);
int item_picture(const QTreeWidgetItem* item);
void set_item_picture(QTreeWidgetItem* item, int picture);

// Replaces the tree's items with `root` and its descendants in one pass,
// and expands the root and the classes. The items take the nodes' texts.
// A material's lessons wait as nodes until `make_waiting_items` is called
// for it, as it is first expanded or its lessons are looked at: a large
// library has tens of thousands, and most are never shown.
void fill_lesson_tree(QTreeWidget* tree, LessonTreeNode root);
// Makes the items of the lessons waiting under `item`, if any.
void make_waiting_items(QTreeWidgetItem* item);

// Where the learner is in the tree: which items are expanded, which are
// collapsed, and which is selected, each named by the styles and values from
// the root down to it, so that a rebuilt tree finds them again.
struct LessonTreePlace {
    QSet<QString> expanded;
    QSet<QString> collapsed;
    QString selected;
};
LessonTreePlace lesson_tree_place(const QTreeWidget* tree);
// Expands, collapses and selects the items of `place` that the tree still
// holds; the others keep how the tree was filled.
void restore_lesson_tree_place(QTreeWidget* tree, const LessonTreePlace& place);
