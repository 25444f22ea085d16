#include "client/library/lesson_tree_model.h"

#include "client/app/workpaths.h"
#include "client/library/lesson_lists.h"
#include "platform/folder_entries.h"
#include "platform/plain_name.h"

#include <QHash>
#include <QSet>
#include <utility>
#include <vector>

namespace {

using platform::DataTable;

// The rows of the material or lesson table by their "pid" (the third
// column), each list in the table's order: one pass over the table, however
// many parents ask. A row without a pid belongs to none.
class RowsByParent {
  public:
    explicit RowsByParent(const DataTable& table) {
        for (long row = 1; row <= table.row_count(); ++row)
            if (const DataTable::Cell pid = table.item(row, 3))
                rows_[*pid].push_back(row);
    }
    const std::vector<long>& of(const QString& parent) const {
        static const std::vector<long> none;
        const auto found = rows_.constFind(parent);
        return found == rows_.cend() ? none : *found;
    }

  private:
    QHash<QString, std::vector<long>> rows_;
};

// The folders of the user folder that could be lessons' folders, as
// lessonexists() finds them one by one with a look-up of the file system for
// each lesson.
class LessonFolders {
  public:
    explicit LessonFolders(const QStringList& folders) {
        folders_.reserve(folders.size());
        for (const QString& name : folders)
            if (is_plain_folder_name(name))
                folders_.insert(name);
    }
    bool holds(const QString& lessonid) const { return folders_.contains(lessonid); }

  private:
    QSet<QString> folders_;
};

LessonTreeNode lesson_node(const DataTable& lessons, long row, const LessonFolders& folders) {
    const QString id = lessons.text(row, QStringLiteral("id"));
    const bool present = folders.holds(id);
    return {{QStringLiteral("lesn_item"),
             id,
             present ? QStringLiteral("yes") : QStringLiteral("no"),
             {}},
            lessons.text(row, QStringLiteral("name")),
            present ? picture_lesson_present : picture_lesson_missing,
            {}};
}

LessonTreeNode material_node(const DataTable& materials, long row, const DataTable& lessons,
                             const RowsByParent& lessons_of, const LessonFolders& folders) {
    const QString id = materials.text(row, QStringLiteral("id"));
    LessonTreeNode node{{QStringLiteral("lesn_root"), id, {}, materials.text(row, "file")},
                        materials.text(row, QStringLiteral("name")),
                        picture_material,
                        {}};
    node.children.reserve(lessons_of.of(id).size());
    for (const long lesson : lessons_of.of(id))
        node.children.push_back(lesson_node(lessons, lesson, folders));
    return node;
}

} // namespace

LessonTreeNode read_lesson_tree(const QString& root_label) {
    LessonTreeNode root{{QStringLiteral("root"), {}, {}, {}}, root_label, picture_root, {}};
    // Without a logged-in user there is no user folder to read.
    const QString user_folder = getworkpath(QStringLiteral("curuser"));
    if (user_folder.isEmpty())
        return root;
    // One listing of the user folder serves both the list files and the
    // lessons' folders.
    FolderEntries entries = folder_entries(user_folder);
    LessonListTables tables = read_lesson_lists(user_folder, std::move(entries.files));
    const DataTable& classes = tables.classes;
    const RowsByParent materials_of(tables.materials);
    const RowsByParent lessons_of(tables.lessons);
    const LessonFolders folders(entries.folders);
    for (long row = 1; row <= classes.row_count(); ++row) {
        const QString id = classes.text(row, QStringLiteral("id"));
        // Of a run of equal class ids, the last row has the greatest gxsj.
        if (row < classes.row_count() && classes.item(row + 1, 1) == id)
            continue;
        LessonTreeNode node{{QStringLiteral("class_root"), id, {}, {}},
                            classes.text(row, QStringLiteral("name")),
                            picture_class,
                            {}};
        for (const long material : materials_of.of(id))
            node.children.push_back(
                material_node(tables.materials, material, tables.lessons, lessons_of, folders));
        root.children.push_back(std::move(node));
    }
    return root;
}
