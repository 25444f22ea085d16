#pragma once

#include "client/app/records.h"

#include <QString>
#include <vector>

// The tree's picture numbers, into its picture list from 1.
enum LessonTreePicture {
    picture_root = 1,
    picture_material = 2,
    picture_lesson_present = 3,
    picture_lesson_missing = 4,
    picture_class = 5,
    picture_class_open = 6,
    picture_material_open = 7,
};

struct LessonTreeNode {
    sr_treeitemdata data;
    QString label;
    int picture = 0;
    std::vector<LessonTreeNode> children;
};

// The whole lesson tree of the current user, read from the list files of
// the user folder with each lesson's presence tested: the root, each class
// once (named by its row with the greatest `gxsj`), its materials and their
// lessons, joined by id whichever file a row came from.
LessonTreeNode read_lesson_tree(const QString& root_label);
