/*
 * Carries a syntax page's marked elements into a tree widget and builds the calls that go back to
 * the page. The snapshot script runs in the page, syntax_tree turns its value into labelled items,
 * and add_syntax_items hangs those under a node. The element id travels along as the memo, ready
 * for goto_position_script.
 */
#include "client/notebook/syntax_items.h"

#include "platform/core/string_functions.h"

#include <QTreeWidget>

// The walk goes depth first. An unmarked element hands its marked descendants up to its parent's
// list, so they keep page order without a level of their own.
QString syntax_snapshot_script() {
    return QStringLiteral(
        "(function walk(element) {"
        "  var found = [];"
        "  for (var i = 0; i < element.children.length; ++i) {"
        "    var child = element.children[i], inner = walk(child);"
        "    if (!child.hasAttribute('qotype')) { found = found.concat(inner); continue; }"
        "    found.push({qotype: child.getAttribute('qotype'),"
        "                chinese: child.getAttribute('chinese'),"
        "                version: child.getAttribute('version'),"
        "                id: child.getAttribute('id'), children: inner});"
        "  }"
        "  return found;"
        "})(document.body)");
}

bool operator==(const syntax_tree_item& a, const syntax_tree_item& b) {
    return a.label == b.label && a.id == b.id && a.children == b.children;
}

namespace {

// The counter is one variable shared by the whole recursion. Two patterns with two examples each
// give 1., 2., 1., 2.; an example ahead of any pattern continues from the caller's value.
void walk(const QVariantList& nodes, bool show_version, int& counter, syntax_patterns patterns,
          QList<syntax_tree_item>& into) {
    for (const QVariant& value : nodes) {
        const QVariantMap node = value.toMap();
        const QString kind = node.value(QStringLiteral("qotype")).toString().toLower();
        const QVariant text =
            node.value(show_version ? QStringLiteral("version") : QStringLiteral("chinese"));
        const QString id = node.value(QStringLiteral("id")).toString();
        const QVariantList children = node.value(QStringLiteral("children")).toList();
        if (kind == u"syntax") {
            counter = 1;
            if (patterns == syntax_patterns::flattened) {
                // The examples go straight into the caller's list, and the pattern's own label and
                // id are dropped.
                walk(children, show_version, counter, patterns, into);
                continue;
            }
            syntax_tree_item pattern{text.toString(), id, {}};
            walk(children, show_version, counter, patterns, pattern.children);
            into.append(pattern);
        } else if (kind == u"syntaxitem") {
            // A missing text gives an empty label but still uses up its number: if the first
            // example lacks it, the second starts with "2.".
            const QString label =
                text.isNull() ? QString() : QString::number(counter) + u'.' + text.toString();
            into.append({label, id, {}});
            ++counter;
        } else {
            // An element marked with some other kind adds no item, yet patterns and examples
            // inside it still count.
            walk(children, show_version, counter, patterns, into);
        }
    }
}

} // namespace

QList<syntax_tree_item> syntax_tree(const QVariantList& snapshot, bool show_version, int& counter,
                                    syntax_patterns patterns) {
    QList<syntax_tree_item> items;
    walk(snapshot, show_version, counter, patterns, items);
    return items;
}

void add_syntax_items(QTreeWidget* tree, QTreeWidgetItem* parent,
                      const QList<syntax_tree_item>& items, int node_type) {
    for (const syntax_tree_item& item : items) {
        // Constructing the node with its parent or tree appends it there and hands over ownership.
        auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, item.label);
        node->setData(0, node_type_role, node_type);
        node->setData(0, node_memo_role, item.id);
        add_syntax_items(tree, node, item.children, node_type);
    }
}

QString goto_position_script(const QString& sid) {
    // The id comes from the page, so it is turned into a script string rather than pasted in bare.
    return QStringLiteral("GotoPosition(") + script_string(sid) + QStringLiteral(");");
}

QString show_state_script(const QString& strtype, const QString& strstate) {
    const QString type = strtype.toLower();
    const QString layer = type == u"pinyin"    ? QStringLiteral("PY")
                          : type == u"chinese" ? QStringLiteral("ZW")
                          : type == u"version" ? QStringLiteral("WW")
                                               : QString();
    if (layer.isEmpty())
        return {};
    // "Pinyin" with "TRUE" gives StensShowState('PY',1); a state other than "true", the empty one
    // included, gives 0.
    return QStringLiteral("StensShowState('%1',%2);")
        .arg(layer, strstate.toLower() == u"true" ? QStringLiteral("1") : QStringLiteral("0"));
}
