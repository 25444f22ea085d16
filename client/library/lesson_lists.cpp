#include "client/library/lesson_lists.h"

#include "client/app/text_files.h"
#include "platform/user_folder_names.h"

#include <utility>

namespace {

using platform::DataTable;

// An order field that is empty or holds only spaces takes the row's id.
void fill_empty_orders(DataTable& table, const QString& order_column) {
    for (long row = 1; row <= table.row_count(); ++row) {
        if (table.text(row, order_column).trimmed().isEmpty())
            table.set_item(row, order_column, table.text(row, QStringLiteral("id")));
    }
}

} // namespace

void import_lesson_list(LessonListTables& tables, const QString& text, const QString& file) {
    tables.classes.import_text(text, 1, 1);
    if (tables.materials.import_text(text, 2, 2) == 1)
        tables.materials.set_item(tables.materials.row_count(), QStringLiteral("file"), file);
    tables.lessons.import_text(text, 3);
}

void sort_lessons(DataTable& lessons) {
    fill_empty_orders(lessons, QStringLiteral("orderid"));
    lessons.sort({{4, DataTable::Key::Number}});
}

LessonListTables read_lesson_lists(const QString& user_folder, QStringList files) {
    LessonListTables tables;
    files.removeIf([](const QString& name) {
        return name.startsWith(u'.') ||
               !name.endsWith(QLatin1String(user_folder_names::lesson_list_extension),
                              Qt::CaseInsensitive);
    });
    files.sort();
    for (const QString& name : std::as_const(files))
        import_lesson_list(tables, filereadtxt2utf8(user_folder + name), name);
    tables.classes.sort({{1, DataTable::Key::Text}, {3, DataTable::Key::Number}});
    sort_lessons(tables.lessons);
    fill_empty_orders(tables.materials, QStringLiteral("oid"));
    tables.materials.sort({{4, DataTable::Key::Number}});
    return tables;
}
