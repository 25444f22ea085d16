#pragma once

#include "platform/data_table.h"

#include <QString>
#include <QStringList>

// The lesson list files `<material id>.vxmi` of the user folder, read into
// three tables. Each file is UTF-8 text with tab-separated fields: line 1
// its material class, line 2 the material, every further line one lesson.
struct LessonListTables {
    platform::DataTable classes{{"id", "name", "gxsj"}};
    // "file" is the name of the list file the material came from, so that
    // the material is found again whatever its file is called.
    platform::DataTable materials{{"id", "name", "pid", "oid", "file"}};
    platform::DataTable lessons{{"id", "name", "pid", "orderid"}};
};

// Adds the rows of one list file's `text`, read from the file `file`.
void import_lesson_list(LessonListTables& tables, const QString& text, const QString& file);
// Sorts lessons by `orderid` as a number, an empty or blank order standing
// for the lesson's id.
void sort_lessons(platform::DataTable& lessons);

// Reads the lesson list files among `files`, the names of the files of
// `user_folder` (ending in "/"): those named "*.vxmi" in any letter case and
// not hidden, in the order of their names. Sorts the tables as the tree
// shows them: classes by id as text and then by `gxsj`, materials by `oid`
// and lessons by `orderid` as numbers, where an empty or blank order stands
// for the row's own id. Empty lines are skipped; a file that cannot be read
// gives nothing.
LessonListTables read_lesson_lists(const QString& user_folder, QStringList files);
