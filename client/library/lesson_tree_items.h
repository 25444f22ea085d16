#pragma once

#include "client/library/lesson_tree_model.h"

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
// and expands the root and the classes.
void fill_lesson_tree(QTreeWidget* tree, const LessonTreeNode& root);
