#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

// The runtime's data grid without its window: named text columns, rows that
// may be hidden by a filter, and stable sorts. Rows and columns count from 1;
// every row number below is a number among the rows the filter keeps. A cell
// is either null (nothing was put there) or a text, possibly empty.
class DataTable {
  public:
    using Cell = std::optional<QString>;
    // A row as filters and finds see it: one cell per column, in order.
    using Row = std::vector<Cell>;
    using RowTest = std::function<bool(const Row&)>;

    enum class Order { Ascending, Descending };
    // Text keys compare exactly; number keys compare the whole-number value
    // of the text (0 for a text that is none). Null sorts before everything.
    enum class Key { Text, Number };
    struct SortKey {
        int column;
        Key key = Key::Text;
        Order order = Order::Ascending;
    };

    explicit DataTable(QStringList columns);

    int column_count() const { return static_cast<int>(m_columns.size()); }
    // 0 when there is no such column.
    int column_number(const QString& name) const;
    long row_count() const { return static_cast<long>(m_shown.size()); }

    // Removes every row, shown and hidden, and the filter.
    void reset();
    // Adds one row per line of `text` from `first_line` to `last_line` (from
    // 1; 0 as the last line means the end). Lines end in LF or CR LF; fields
    // go to the columns in order, extra fields are dropped and missing ones
    // stay null. An empty line adds no row but counts as a line. New rows
    // pass the current filter like the others. Returns the rows added.
    long import_text(const QString& text, long first_line = 1, long last_line = 0);

    // Null for a row or column out of range.
    Cell item(long row, int column) const;
    Cell item(long row, const QString& column) const;
    // The cell's text, with null as the empty text.
    QString text(long row, const QString& column) const;
    // False for a row or column out of range.
    bool set_item(long row, int column, Cell value);
    bool set_item(long row, const QString& column, Cell value);

    // Keeps only the rows that pass `test`, in their order; rows hidden by an
    // earlier filter are tested again. An empty test shows every row.
    void set_filter(RowTest test);
    // Sorts all rows by the keys in turn; equal rows keep their order.
    void sort(const std::vector<SortKey>& keys);
    // The first shown row from `start` to `end` (inclusive, searching
    // backwards when `end` comes first; both kept within the shown rows)
    // that passes `test`; 0 when none does.
    long find(const RowTest& test, long start, long end) const;

  private:
    void apply_filter();
    const Row* shown_row(long row) const;

    QStringList m_columns;
    std::vector<Row> m_rows;
    std::vector<size_t> m_shown;
    RowTest m_filter;
};

} // namespace platform
