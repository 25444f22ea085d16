#pragma once

#include "platform/core/data_table.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// The lesson list files `<material id>.vxmi` of the user folder. Each file
// is UTF-8 text with tab-separated fields: line 1 its material class, line 2
// the material, every further line one lesson.

struct ClassAndMaterialTables {
    platform::DataTable classes{{"id", "name", "gxsj"}};
    // "file" is the name of the list file the material came from, so that
    // the material is found again whatever its file is called.
    platform::DataTable materials{{"id", "name", "pid", "oid", "file"}};
};

// One list file in three tables, as the material's information shows it.
struct LessonListTables : ClassAndMaterialTables {
    platform::DataTable lessons{{"id", "name", "pid", "orderid"}};
};

// Adds the rows of one list file's `text`, read from the file `file`.
void import_lesson_list(LessonListTables& tables, const QString& text, const QString& file);
// Sorts lessons by `orderid` as a number, an empty or blank order standing
// for the lesson's id.
void sort_lessons(platform::DataTable& lessons);

// A lesson line of a list file that names its material: the line's fields
// and the number the lesson sorts by among its material's lessons, as
// `sort_lessons` reads its `orderid`. The views last as long as the call
// that is handed them.
struct LessonLine {
    QStringView id;
    QStringView name;
    QStringView material;
    long order = 0;
};

// Reads the lesson list files among `files`, the names of the files of
// `user_folder` (ending in "/"): those named "*.vxmi" in any letter case and
// not hidden, in the order of their names. Classes and materials go to the
// tables, sorted as the tree shows them: classes by id as text and then by
// `gxsj`, materials by `oid` as a number, where an empty or blank order
// stands for the row's own id. Each lesson line that names a material goes
// to `lesson` as it is read, without a table between: a large library has
// tens of thousands. Empty lines are skipped; a file that cannot be read
// gives nothing.
ClassAndMaterialTables read_lesson_lists(const QString& user_folder, QStringList files,
                                         const std::function<void(const LessonLine&)>& lesson);
