/*
 * Holds rows of optional text cells and shows them through m_shown, a list of indexes of the rows
 * that pass the filter, in stored order. Row and column numbers count from 1, and a row number
 * means a place among the shown rows. Importing, sorting and setting a filter rebuild the list;
 * set_item() does not, so a changed row keeps its place until the next rebuild.
 */
#include "platform/data_table.h"

#include "platform/string_functions.h"

#include <QStringView>
#include <algorithm>

namespace platform {

namespace {

int compare_cells(const DataTable::Cell& a, const DataTable::Cell& b, DataTable::Key key) {
    // A null cell comes before one with a value, and two nulls are equal.
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    if (key == DataTable::Key::Number) {
        const long x = to_long(*a);
        const long y = to_long(*b);
        // Comparing instead of subtracting avoids overflow: 5 and 9 give 0 - 1 = -1.
        return (x > y) - (x < y);
    }
    const int c = QString::compare(*a, *b, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

} // namespace

DataTable::DataTable(QStringList columns) : m_columns(std::move(columns)) {}

int DataTable::column_number(const QString& name) const {
    // An unknown name gives -1 + 1 = 0, which the range checks in item() and set_item() refuse.
    return static_cast<int>(m_columns.indexOf(name)) + 1;
}

void DataTable::reset() {
    m_rows.clear();
    m_shown.clear();
    m_filter = nullptr;
}

// Line numbers count from 1 and include empty lines, though these add no row: in three lines of
// which the second is empty, the last is still number 3. A last_line of 0 or less reads to the
// end.
long DataTable::import_text(const QString& text, long first_line, long last_line) {
    long added = 0;
    long number = 0;
    for (QStringView line : QStringView(text).split(u'\n')) {
        ++number;
        if (number < first_line)
            continue;
        if (last_line > 0 && number > last_line)
            break;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // Cells start out null, so a line with too few fields leaves the rest null, while an empty
        // field between two tabs becomes an empty text. Fields beyond the last column are dropped.
        Row row(m_columns.size());
        int column = 0;
        for (QStringView field : line.split(u'\t')) {
            if (column == column_count())
                break;
            row[column++] = field.toString();
        }
        m_rows.push_back(std::move(row));
        ++added;
    }
    apply_filter();
    return added;
}

const DataTable::Row* DataTable::shown_row(long row) const {
    if (row < 1 || row > row_count())
        return nullptr;
    return &m_rows[m_shown[row - 1]];
}

DataTable::Cell DataTable::item(long row, int column) const {
    const Row* cells = shown_row(row);
    if (!cells || column < 1 || column > column_count())
        return std::nullopt;
    return (*cells)[column - 1];
}

DataTable::Cell DataTable::item(long row, const QString& column) const {
    return item(row, column_number(column));
}

QString DataTable::text(long row, const QString& column) const {
    return item(row, column).value_or(QString());
}

bool DataTable::set_item(long row, int column, Cell value) {
    if (!shown_row(row) || column < 1 || column > column_count())
        return false;
    m_rows[m_shown[row - 1]][column - 1] = std::move(value);
    return true;
}

bool DataTable::set_item(long row, const QString& column, Cell value) {
    return set_item(row, column_number(column), std::move(value));
}

void DataTable::set_filter(RowTest test) {
    m_filter = std::move(test);
    apply_filter();
}

void DataTable::apply_filter() {
    m_shown.clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!m_filter || m_filter(m_rows[i]))
            m_shown.push_back(i);
    }
}

void DataTable::sort(const std::vector<SortKey>& keys) {
    // Reorders the stored rows, hidden ones included. Rows equal under all keys keep their order,
    // and a key whose column does not exist is passed over. Descending order also moves nulls to
    // the end.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&keys](const Row& a, const Row& b) {
        for (const SortKey& key : keys) {
            if (key.column < 1 || key.column > static_cast<int>(a.size()))
                continue;
            int c = compare_cells(a[key.column - 1], b[key.column - 1], key.key);
            if (key.order == Order::Descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    // The indexes in m_shown still point at the old places until they are rebuilt.
    apply_filter();
}

// Searches backwards when start lies after end. Both are clamped first: with 10 shown rows, 20 to
// 1 runs from row 10 down to row 1. The end row is tested too, and 0 means no match.
long DataTable::find(const RowTest& test, long start, long end) const {
    if (row_count() == 0)
        return 0;
    start = std::clamp(start, 1L, row_count());
    end = std::clamp(end, 1L, row_count());
    const long step = start <= end ? 1 : -1;
    for (long row = start;; row += step) {
        if (test(*shown_row(row)))
            return row;
        if (row == end)
            return 0;
    }
}

} // namespace platform
