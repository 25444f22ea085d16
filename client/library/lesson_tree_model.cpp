#include "client/library/lesson_tree_model.h"

#include "client/app/workpaths.h"
#include "client/library/lesson_lists.h"
#include "platform/core/folder_entries.h"
#include "platform/core/plain_name.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

using platform::DataTable;

// The rows of the material table by their "pid" (the third column), each
// list in the table's order: one pass over the table, however many classes
// ask. A row without a pid belongs to none.
class RowsByParent {
  public:
    explicit RowsByParent(const DataTable& table) {
        for (long row = 1; row <= table.row_count(); ++row)
            if (const DataTable::Cell pid = table.item(row, 3))
                rows_[*pid].push_back(row);
    }
    const std::vector<long>& of(const QString& parent) const {
        static const std::vector<long>& none = *new std::vector<long>; // never destroyed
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

LessonTreeNode lesson_node(const LessonLine& lesson, const LessonFolders& folders) {
    const QString id = lesson.id.toString();
    const bool present = folders.holds(id);
    return {{QStringLiteral("lesn_item"),
             id,
             present ? QStringLiteral("yes") : QStringLiteral("no"),
             {}},
            lesson.name.toString(),
            present ? picture_lesson_present : picture_lesson_missing,
            {}};
}

// Each material's lesson nodes by the material's id, made as the lines are
// read, so that a node is made once and no table of every lesson stands
// beside the nodes.
class LessonsByMaterial {
  public:
    explicit LessonsByMaterial(const LessonFolders& folders) : folders_(folders) {}

    void add(const LessonLine& lesson) {
        // A file's lessons come together under one material, whose list is
        // looked up once per run of them.
        if (!added_to_ || lesson.material != material_) {
            material_ = lesson.material.toString();
            added_to_ = &lessons_[material_];
        }
        added_to_->nodes.push_back(lesson_node(lesson, folders_));
        added_to_->orders.push_back(lesson.order);
    }

    // The lessons of `material` by their order, those of equal order as
    // they were read; moved out for the material's last node.
    std::vector<LessonTreeNode> of(const QString& material, bool last_node) {
        const auto found = lessons_.find(material);
        if (found == lessons_.end())
            return {};
        in_order(*found);
        return last_node ? std::move(found->nodes) : found->nodes;
    }

  private:
    struct Lessons {
        std::vector<LessonTreeNode> nodes;
        std::vector<long> orders;
    };

    static void in_order(Lessons& lessons) {
        if (std::is_sorted(lessons.orders.begin(), lessons.orders.end()))
            return;
        std::vector<size_t> order(lessons.nodes.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return lessons.orders[a] < lessons.orders[b]; });
        std::vector<LessonTreeNode> nodes;
        nodes.reserve(order.size());
        for (const size_t at : order)
            nodes.push_back(std::move(lessons.nodes[at]));
        lessons.nodes = std::move(nodes);
        // In order now: a second node of the material finds nothing to sort.
        lessons.orders.clear();
    }

    const LessonFolders& folders_;
    QHash<QString, Lessons> lessons_;
    QString material_;
    Lessons* added_to_ = nullptr;
};

LessonTreeNode material_node(const DataTable& materials, long row) {
    return {{QStringLiteral("lesn_root"),
             materials.text(row, QStringLiteral("id")),
             {},
             materials.text(row, "file")},
            materials.text(row, QStringLiteral("name")),
            picture_material,
            {}};
}

// Gives each material node its lessons. A material listed in two files has
// a node in each; the last takes the lessons, those before get a copy.
void give_lessons(LessonTreeNode& root, LessonsByMaterial& lessons) {
    QHash<QString, int> nodes_of;
    for (const LessonTreeNode& klass : root.children)
        for (const LessonTreeNode& material : klass.children)
            ++nodes_of[material.data.value];
    for (LessonTreeNode& klass : root.children)
        for (LessonTreeNode& material : klass.children)
            material.children =
                lessons.of(material.data.value, --nodes_of[material.data.value] == 0);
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
    const LessonFolders folders(entries.folders);
    LessonsByMaterial lessons(folders);
    const ClassAndMaterialTables tables = read_lesson_lists(
        user_folder, std::move(entries.files), [&](const LessonLine& line) { lessons.add(line); });
    const DataTable& classes = tables.classes;
    const RowsByParent materials_of(tables.materials);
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
            node.children.push_back(material_node(tables.materials, material));
        root.children.push_back(std::move(node));
    }
    give_lessons(root, lessons);
    return root;
}
