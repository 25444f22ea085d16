#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;

// The syntax patterns and example items of a syntax page. Elements mark
// them with `qotype` ("syntax" a pattern, "syntaxitem" an example item, any
// letter case) and carry "chinese", "version" and "id".

// A page script whose value is the page's snapshot: a list of the elements
// that carry `qotype`, each a map of "qotype", "chinese", "version", "id"
// (null when missing) and "children" (the same for the marked elements
// below it; unmarked elements in between add no level).
QString syntax_snapshot_script();

// One item of a syntax tree: its label, the element id it scrolls to, and
// the items below it.
struct syntax_tree_item {
    QString label;
    QString id;
    QList<syntax_tree_item> children;
};
bool operator==(const syntax_tree_item& a, const syntax_tree_item& b);

// How patterns show in the tree: as items holding their examples (the
// syntax exercise), or as nothing, their examples at one level (the
// notebook, under the saved entry).
enum class syntax_patterns { as_items, flattened };

// The tree of a snapshot. Examples are labelled with `counter` and ".",
// which each pattern sets to 1 and each example raises; it lives on between
// builds. Labels take "version" with `show_version`, else "chinese"; a
// missing text leaves the label empty. Nothing inside an example is looked at.
QList<syntax_tree_item> syntax_tree(const QVariantList& snapshot, bool show_version, int& counter,
                                    syntax_patterns patterns);

// The data of a tree item: the node type (the notebook's entries are 1, the
// items of a page 2) and its memo (an entry's page file, an item's id).
constexpr int node_type_role = Qt::UserRole;
constexpr int node_memo_role = Qt::UserRole + 1;

// Appends the items below `parent`, or at the top of `tree` when it is null,
// each of the node type with its id as memo.
void add_syntax_items(QTreeWidget* tree, QTreeWidgetItem* parent,
                      const QList<syntax_tree_item>& items, int node_type);

// The page call that scrolls to the element with the id.
QString goto_position_script(const QString& sid);
// The page call that shows or hides a layer ("pinyin", "chinese",
// "version", any case) by `strstate` ("true" in any case shows it); the
// empty text for any other type.
QString show_state_script(const QString& strtype, const QString& strstate);
