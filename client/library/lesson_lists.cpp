#include "client/library/lesson_lists.h"

#include "client/app/text_files.h"
#include "platform/core/string_functions.h"
#include "platform/core/text_rows.h"
#include "platform/core/user_folder_names.h"

#include <utility>

namespace {

using platform::DataTable;
using platform::TextFields;

// An order that is empty or holds only spaces stands for the row's id.
QStringView order_or_id(QStringView order, QStringView id) {
    return order.trimmed().isEmpty() ? id : order;
}

void fill_empty_orders(DataTable& table, const QString& order_column) {
    for (long row = 1; row <= table.row_count(); ++row) {
        const QString order = table.text(row, order_column);
        const QString id = table.text(row, QStringLiteral("id"));
        table.set_item(row, order_column, order_or_id(order, id).toString());
    }
}

void import_class_and_material(ClassAndMaterialTables& tables, const QString& text,
                               const QString& file) {
    tables.classes.import_text(text, 1, 1);
    // The name goes to the last row, so it is set only when the import reports 1. Otherwise the
    // last row could be a material of an earlier file, which would then get the wrong name.
    if (tables.materials.import_text(text, 2, 2) == 1)
        tables.materials.set_item(tables.materials.row_count(), QStringLiteral("file"), file);
}

// The lesson lines of one file: id, name, material id and order.
void read_lessons(const QString& text, const std::function<void(const LessonLine&)>& lesson) {
    platform::for_each_text_row(text, 3, 0, 4, [&](const TextFields& fields) {
        if (!fields[2])
            return;
        const QStringView id = fields[0].value_or(QStringView());
        // Id "7" with order "3" sorts by 3, and with a blank order by 7.
        lesson({id, fields[1].value_or(QStringView()), *fields[2],
                to_long(order_or_id(fields[3].value_or(QStringView()), id))});
    });
}

} // namespace

void import_lesson_list(LessonListTables& tables, const QString& text, const QString& file) {
    import_class_and_material(tables, text, file);
    tables.lessons.import_text(text, 3);
}

void sort_lessons(DataTable& lessons) {
    fill_empty_orders(lessons, QStringLiteral("orderid"));
    lessons.sort({{4, DataTable::Key::Number}});
}

ClassAndMaterialTables read_lesson_lists(const QString& user_folder, QStringList files,
                                         const std::function<void(const LessonLine&)>& lesson) {
    ClassAndMaterialTables tables;
    files.removeIf([](const QString& name) {
        return name.startsWith(u'.') ||
               !name.endsWith(QLatin1String(user_folder_names::lesson_list_extension),
                              Qt::CaseInsensitive);
    });
    // The names are compared by case, so "B.vxmi" is read before "a.vxmi".
    files.sort();
    for (const QString& name : std::as_const(files)) {
        const QString text = filereadtxt2utf8(user_folder + name);
        import_class_and_material(tables, text, name);
        read_lessons(text, lesson);
    }
    tables.classes.sort({{1, DataTable::Key::Text}, {3, DataTable::Key::Number}});
    // Has to come before the sort, which reads this column.
    fill_empty_orders(tables.materials, QStringLiteral("oid"));
    tables.materials.sort({{4, DataTable::Key::Number}});
    return tables;
}
