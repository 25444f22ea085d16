#include "client/library/lesson_lists.h"

#include "client/app/text_files.h"

#include <QDir>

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

LessonListTables read_lesson_lists(const QString& user_folder) {
    LessonListTables tables;
    const QStringList names =
        QDir(user_folder).entryList({QStringLiteral("*.vxmi")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString text = filereadtxt2utf8(user_folder + name);
        tables.classes.import_text(text, 1, 1);
        if (tables.materials.import_text(text, 2, 2) == 1)
            tables.materials.set_item(tables.materials.row_count(), QStringLiteral("file"), name);
        tables.lessons.import_text(text, 3);
    }
    tables.classes.sort({{1, DataTable::Key::Text}, {3, DataTable::Key::Number}});
    fill_empty_orders(tables.lessons, QStringLiteral("orderid"));
    tables.lessons.sort({{4, DataTable::Key::Number}});
    fill_empty_orders(tables.materials, QStringLiteral("oid"));
    tables.materials.sort({{4, DataTable::Key::Number}});
    return tables;
}
