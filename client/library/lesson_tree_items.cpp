#include "client/library/lesson_tree_items.h"

#include "client/app/workpaths.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <array>

namespace {

enum Role {
    style_role = Qt::UserRole,
    value_role,
    memo_role,
    listfile_role,
    picture_role,
};

// The picture list, numbered from 1; the last entry has no picture. Each
// file is read once, not once per item.
QIcon list_picture(int picture) {
    static const std::array<const char*, 8> files = {
        "image/Alllessons2.bmp", "image/Alllessons.bmp", "image/downok.bmp",     "image/downno.bmp",
        "image/classclose.bmp",  "image/classopen.bmp",  "image/Alllessons.bmp", ""};
    if (picture < 1 || picture > static_cast<int>(files.size()) || !*files[picture - 1])
        return {};
    static QHash<QString, QIcon> read;
    const QString path = getappdir() + QString::fromLatin1(files[picture - 1]);
    auto found = read.find(path);
    if (found == read.end())
        found = read.insert(path, QIcon(path));
    return *found;
}

QTreeWidgetItem* make_item(const LessonTreeNode& node) {
    auto* item = new QTreeWidgetItem({node.label});
    set_item_data(item, node.data);
    set_item_picture(item, node.picture);
    for (const LessonTreeNode& child : node.children)
        item->addChild(make_item(child));
    return item;
}

} // namespace

sr_treeitemdata item_data(const QTreeWidgetItem* item) {
    return {item->data(0, style_role).toString(), item->data(0, value_role).toString(),
            item->data(0, memo_role).toString(), item->data(0, listfile_role).toString()};
}

void set_item_data(QTreeWidgetItem* item, const sr_treeitemdata& data) {
    item->setData(0, style_role, data.style);
    item->setData(0, value_role, data.value);
    item->setData(0, memo_role, data.memo);
    item->setData(0, listfile_role, data.listfile);
}

int item_picture(const QTreeWidgetItem* item) {
    return item->data(0, picture_role).toInt();
}

void set_item_picture(QTreeWidgetItem* item, int picture) {
    item->setData(0, picture_role, picture);
    item->setIcon(0, list_picture(picture));
}

void fill_lesson_tree(QTreeWidget* tree, const LessonTreeNode& root) {
    tree->clear();
    QTreeWidgetItem* top = make_item(root);
    tree->addTopLevelItem(top);
    for (int i = 0; i < top->childCount(); ++i)
        top->child(i)->setExpanded(true);
    top->setExpanded(true);
}

namespace {

QString place_of(const QTreeWidgetItem* item) {
    QString place;
    for (; item; item = item->parent()) {
        const sr_treeitemdata data = item_data(item);
        place.prepend(data.style + u'\t' + data.value + u'\n');
    }
    return place;
}

template <class Visit> void visit_items(QTreeWidgetItem* item, Visit visit) {
    visit(item);
    for (int i = 0; i < item->childCount(); ++i)
        visit_items(item->child(i), visit);
}

} // namespace

LessonTreePlace lesson_tree_place(const QTreeWidget* tree) {
    LessonTreePlace place;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        visit_items(tree->topLevelItem(i), [&](QTreeWidgetItem* item) {
            if (item->childCount() > 0)
                (item->isExpanded() ? place.expanded : place.collapsed) += place_of(item);
        });
    if (const QTreeWidgetItem* current = tree->currentItem())
        place.selected = place_of(current);
    return place;
}

void restore_lesson_tree_place(QTreeWidget* tree, const LessonTreePlace& place) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        visit_items(tree->topLevelItem(i), [&](QTreeWidgetItem* item) {
            const QString at = place_of(item);
            if (place.expanded.contains(at))
                item->setExpanded(true);
            else if (place.collapsed.contains(at))
                item->setExpanded(false);
            if (!place.selected.isEmpty() && at == place.selected)
                tree->setCurrentItem(item);
        });
}
