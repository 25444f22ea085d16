#include "client/library/lesson_tree_model.h"

#include "client/app/workpaths.h"
#include "client/library/lesson_lists.h"
#include "client/library/lesson_presence.h"

namespace {

using platform::DataTable;

DataTable::RowTest pid_equals(const QString& id) {
    // "pid" is the third column of the material and lesson tables.
    return [id](const DataTable::Row& row) { return row[2] == id; };
}

LessonTreeNode lesson_node(const DataTable& lessons, long row) {
    const QString id = lessons.text(row, QStringLiteral("id"));
    const bool present = lessonexists(id);
    return {{QStringLiteral("lesn_item"),
             id,
             present ? QStringLiteral("yes") : QStringLiteral("no"),
             {}},
            lessons.text(row, QStringLiteral("name")),
            present ? picture_lesson_present : picture_lesson_missing,
            {}};
}

LessonTreeNode material_node(const DataTable& materials, long row, DataTable& lessons) {
    const QString id = materials.text(row, QStringLiteral("id"));
    LessonTreeNode node{{QStringLiteral("lesn_root"), id, {}, materials.text(row, "file")},
                        materials.text(row, QStringLiteral("name")),
                        picture_material,
                        {}};
    lessons.set_filter(pid_equals(id));
    for (long lesson = 1; lesson <= lessons.row_count(); ++lesson)
        node.children.push_back(lesson_node(lessons, lesson));
    return node;
}

} // namespace

LessonTreeNode read_lesson_tree(const QString& root_label) {
    LessonTreeNode root{{QStringLiteral("root"), {}, {}, {}}, root_label, picture_root, {}};
    // Without a logged-in user there is no user folder to read.
    const QString user_folder = getworkpath(QStringLiteral("curuser"));
    if (user_folder.isEmpty())
        return root;
    LessonListTables tables = read_lesson_lists(user_folder);
    DataTable& classes = tables.classes;
    for (long row = 1; row <= classes.row_count(); ++row) {
        const QString id = classes.text(row, QStringLiteral("id"));
        // Of a run of equal class ids, the last row has the greatest gxsj.
        if (row < classes.row_count() && classes.item(row + 1, 1) == id)
            continue;
        LessonTreeNode node{{QStringLiteral("class_root"), id, {}, {}},
                            classes.text(row, QStringLiteral("name")),
                            picture_class,
                            {}};
        tables.materials.set_filter(pid_equals(id));
        for (long material = 1; material <= tables.materials.row_count(); ++material)
            node.children.push_back(material_node(tables.materials, material, tables.lessons));
        root.children.push_back(std::move(node));
    }
    return root;
}
