#include "client/library/lesson_tree_items.h"

#include "client/app/workpaths.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <array>
#include <utility>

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
    // Never destroyed: an icon must not end after the application object.
    static QHash<QString, QIcon>& read = *new QHash<QString, QIcon>;
    const QString path = getappdir() + QString::fromLatin1(files[picture - 1]);
    auto found = read.find(path);
    if (found == read.end())
        found = read.insert(path, QIcon(path));
    return *found;
}

// An item keeps its label, data and picture in members and answers the
// view from them, where a plain item would keep a list of roles and values
// per column: a tree of a large library has tens of thousands of items, and
// those lists were most of its building time and memory.
class LessonTreeItem : public QTreeWidgetItem {
  public:
    static constexpr int item_type = QTreeWidgetItem::UserType + 1;

    explicit LessonTreeItem(LessonTreeNode&& node)
        : QTreeWidgetItem(item_type), label_(std::move(node.label)), data_(std::move(node.data)),
          picture_(node.picture) {}

    // The children still to be made: those of a material until it is
    // first expanded. The view shows the item as one that can expand.
    void set_waiting(std::vector<LessonTreeNode>&& children) {
        waiting_ = std::move(children);
        if (!waiting_.empty())
            setChildIndicatorPolicy(ShowIndicator);
    }
    std::vector<LessonTreeNode> take_waiting() {
        setChildIndicatorPolicy(DontShowIndicatorWhenChildless);
        return std::exchange(waiting_, {});
    }

    QVariant data(int column, int role) const override {
        if (column == 0) {
            if (const QString* text = text_of(role))
                return *text;
            if (role == picture_role)
                return picture_;
            if (role == Qt::DecorationRole)
                return list_picture(picture_);
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant& value) override {
        if (column != 0 || (!text_of(role) && role != picture_role)) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        if (QString* text = text_of(role))
            *text = value.toString();
        else
            picture_ = value.toInt();
        emitDataChanged();
    }

  private:
    // The member that holds the text of `role`, if one does.
    const QString* text_of(int role) const {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return &label_;
        case style_role:
            return &data_.style;
        case value_role:
            return &data_.value;
        case memo_role:
            return &data_.memo;
        case listfile_role:
            return &data_.listfile;
        default:
            return nullptr;
        }
    }
    QString* text_of(int role) { return const_cast<QString*>(std::as_const(*this).text_of(role)); }

    QString label_;
    sr_treeitemdata data_;
    int picture_;
    std::vector<LessonTreeNode> waiting_;
};

// A material's items are lessons, which hold none. A large library has
// tens of thousands: they are made as their material is first expanded, and
// left unvisited unless the place is among them.
bool holds_lessons(const QTreeWidgetItem* item) {
    return item->data(0, style_role).toString() == u"lesn_root";
}

QList<QTreeWidgetItem*> make_items(std::vector<LessonTreeNode>&& nodes);

QTreeWidgetItem* make_item(LessonTreeNode&& node) {
    auto* item = new LessonTreeItem(std::move(node));
    if (holds_lessons(item))
        item->set_waiting(std::move(node.children));
    else
        item->addChildren(make_items(std::move(node.children)));
    return item;
}

QList<QTreeWidgetItem*> make_items(std::vector<LessonTreeNode>&& nodes) {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(nodes.size()));
    for (LessonTreeNode& node : nodes)
        items.append(make_item(std::move(node)));
    return items;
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
}

void make_waiting_items(QTreeWidgetItem* item) {
    if (item->type() != LessonTreeItem::item_type)
        return;
    std::vector<LessonTreeNode> waiting = static_cast<LessonTreeItem*>(item)->take_waiting();
    if (!waiting.empty())
        item->addChildren(make_items(std::move(waiting)));
}

void fill_lesson_tree(QTreeWidget* tree, LessonTreeNode root) {
    tree->clear();
    QTreeWidgetItem* top = make_item(std::move(root));
    tree->addTopLevelItem(top);
    for (int i = 0; i < top->childCount(); ++i)
        top->child(i)->setExpanded(true);
    top->setExpanded(true);
}

namespace {

// The place of `item`, whose parent is at `above`.
QString place_below(const QString& above, const QTreeWidgetItem* item) {
    return above + item->data(0, style_role).toString() + u'\t' +
           item->data(0, value_role).toString() + u'\n';
}

QString place_of(const QTreeWidgetItem* item) {
    return item ? place_below(place_of(item->parent()), item) : QString();
}

// Visits each item from the top items down, with its place, and the items
// below it where `descend` says so.
template <class Descend, class Visit>
void visit_places(const QTreeWidget* tree, Descend descend, Visit visit) {
    const auto below = [&](const auto& self, QTreeWidgetItem* item, const QString& above) -> void {
        const QString at = place_below(above, item);
        visit(item, at);
        if (descend(item, at))
            for (int i = 0; i < item->childCount(); ++i)
                self(self, item->child(i), at);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        below(below, tree->topLevelItem(i), QString());
}

} // namespace

LessonTreePlace lesson_tree_place(const QTreeWidget* tree) {
    LessonTreePlace place;
    visit_places(
        tree, [](const QTreeWidgetItem* item, const QString&) { return !holds_lessons(item); },
        [&](const QTreeWidgetItem* item, const QString& at) {
            if (item->childCount() > 0)
                (item->isExpanded() ? place.expanded : place.collapsed) += at;
        });
    place.selected = place_of(tree->currentItem());
    return place;
}

void restore_lesson_tree_place(QTreeWidget* tree, const LessonTreePlace& place) {
    const auto holds_selection = [&](const QString& at) {
        return !place.selected.isEmpty() && place.selected.startsWith(at);
    };
    visit_places(
        tree,
        [&](const QTreeWidgetItem* item, const QString& at) {
            return !holds_lessons(item) || holds_selection(at);
        },
        [&](QTreeWidgetItem* item, const QString& at) {
            const bool expanded = place.expanded.contains(at);
            if (expanded || holds_selection(at))
                make_waiting_items(item);
            if (expanded)
                item->setExpanded(true);
            else if (place.collapsed.contains(at))
                item->setExpanded(false);
            // A place is never empty, so no selection matches none.
            if (at == place.selected)
                tree->setCurrentItem(item);
        });
}
