/*
 * Keeps all rows in m_rows and, in m_shown, the indexes of those the filter lets through. Row
 * numbers from callers are turned into places in m_rows through m_shown, so item, set_item and
 * find reach no hidden row. An import appends to both lists, while a new filter or a sort builds
 * m_shown afresh. Whatever moves rows within m_rows must do the same, or the indexes would name
 * the wrong rows.
 */
#include "platform/core/data_table.h"

#include "platform/core/string_functions.h"
#include "platform/core/text_rows.h"

#include <algorithm>
#include <numeric>

namespace platform {

namespace {

// Gives -1, 0 or 1. With a null on either side only presence counts: null against a text is 0 - 1
// = -1, and two nulls are equal.
int compare_cells(const DataTable::Cell& a, const DataTable::Cell& b, DataTable::Key key) {
    if (!a || !b)
        return int(bool(a)) - int(bool(b));
    if (key == DataTable::Key::Number) {
        const long x = to_long(*a);
        const long y = to_long(*b);
        // Comparing rather than subtracting cannot overflow when the values lie far apart.
        return (x > y) - (x < y);
    }
    const int c = QString::compare(*a, *b, Qt::CaseSensitive);
    return (c > 0) - (c < 0);
}

} // namespace

DataTable::DataTable(QStringList columns) : m_columns(std::move(columns)) {}

int DataTable::column_number(const QString& name) const {
    // An unknown name has index -1 and so becomes 0, which the range checks of item and set_item
    // refuse.
    return static_cast<int>(m_columns.indexOf(name)) + 1;
}

void DataTable::reset() {
    m_rows.clear();
    m_shown.clear();
    m_filter = nullptr;
}

long DataTable::import_text(const QString& text, long first_line, long last_line) {
    const size_t first_new = m_rows.size();
    for_each_text_row(text, first_line, last_line, column_count(), [&](const TextFields& fields) {
        Row& row = m_rows.emplace_back(fields.size());
        for (size_t column = 0; column < fields.size(); ++column)
            if (fields[column])
                row[column] = fields[column]->toString();
    });
    // The rows before stay as the filter found them, so that reading many
    // files one after another costs no more than reading them at once.
    for (size_t i = first_new; i < m_rows.size(); ++i) {
        if (!m_filter || m_filter(m_rows[i]))
            m_shown.push_back(i);
    }
    // Counts the new rows the filter hides as well, so row_count() may grow by less.
    return static_cast<long>(m_rows.size() - first_new);
}

// The pointer leads into m_rows and holds only until rows are next added, sorted or reset.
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
    // The filter is not run again here: a row edited so that it no longer passes stays shown,
    // under the same number, until the next filter or sort.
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

// Sorts indexes first and moves the rows once at the end, so the comparisons can look up m_rows
// and numbers by the old positions.
void DataTable::sort(const std::vector<SortKey>& keys) {
    // A number key is read once per row rather than twice per comparison,
    // which for a large table cost more than all the rest of the sort.
    std::vector<std::vector<std::optional<long>>> numbers(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        const int column = keys[k].column;
        // A text key leaves numbers[k] empty, which sends its comparisons to compare_cells; a key
        // whose column is out of range is ignored.
        if (column < 1 || column > column_count() || keys[k].key != Key::Number)
            continue;
        numbers[k].reserve(m_rows.size());
        for (const Row& row : m_rows)
            numbers[k].push_back(row[column - 1] ? std::optional(to_long(*row[column - 1]))
                                                 : std::nullopt);
    }
    std::vector<size_t> order(m_rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const SortKey& key = keys[k];
            if (key.column < 1 || key.column > column_count())
                continue;
            int c = 0;
            if (!numbers[k].empty()) {
                const std::optional<long>& x = numbers[k][a];
                const std::optional<long>& y = numbers[k][b];
                c = !x || !y ? int(bool(x)) - int(bool(y)) : (*x > *y) - (*x < *y);
            } else {
                c = compare_cells(m_rows[a][key.column - 1], m_rows[b][key.column - 1], key.key);
            }
            // Turning the sign round turns the nulls round too, so they come last in a descending
            // sort.
            if (key.order == Order::Descending)
                c = -c;
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (const size_t row : order)
        sorted.push_back(std::move(m_rows[row]));
    m_rows = std::move(sorted);
    // The old indexes no longer fit the moved rows.
    apply_filter();
}

long DataTable::find(const RowTest& test, long start, long end) const {
    if (row_count() == 0)
        return 0;
    // The empty table had to be dealt with first, since clamp needs an upper bound no lower than
    // 1. With four rows shown, 2 to 100 becomes 2 to 4.
    start = std::clamp(start, 1L, row_count());
    end = std::clamp(end, 1L, row_count());
    const long step = start <= end ? 1 : -1;
    for (long row = start;; row += step) {
        if (test(*shown_row(row)))
            return row;
        // Checked after the test, so that the row at the end is searched too.
        if (row == end)
            return 0;
    }
}

} // namespace platform
