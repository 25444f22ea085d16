/*
 * Checks the table through its public calls alone: importing chosen lines, cells out of range,
 * sorting, filtering and finding. Each test fills a small table from tab-separated text and
 * compares whole columns or single cells. Steps within a test build on the rows and order left by
 * the ones before, so moving or removing one changes what the later ones should expect.
 */
#include "platform/core/data_table.h"

#include <gtest/gtest.h>

namespace {

using platform::DataTable;

// Reads the shown rows only, from top to bottom. Null is spelled out so that a list tells it apart
// from an empty text.
QStringList column_values(const DataTable& table, const QString& column) {
    QStringList values;
    for (long row = 1; row <= table.row_count(); ++row)
        values << table.item(row, column).value_or(QStringLiteral("<null>"));
    return values;
}

TEST(DataTable, ImportsTheChosenLinesIntoTheColumnsInOrder) {
    DataTable table({"id", "name", "pid"});
    const QString text = "c1\tClass\r\nm1\tBook\tc1\textra\r\n\nl1\t\tm1\nl2\tTwo\tm1\n";
    EXPECT_EQ(table.import_text(text, 2, 2), 1);
    EXPECT_EQ(table.import_text(text, 3), 2);
    ASSERT_EQ(table.row_count(), 3);
    EXPECT_EQ(column_values(table, "id"), QStringList({"m1", "l1", "l2"}));
    EXPECT_EQ(column_values(table, "pid"), QStringList({"c1", "m1", "m1"}));
    // An empty field is an empty text; a field the line lacks stays null.
    EXPECT_EQ(table.item(2, "name"), QString(""));
    EXPECT_EQ(table.import_text("only"), 1);
    EXPECT_EQ(table.item(4, 1), QString("only"));
    EXPECT_EQ(table.item(4, "name"), std::nullopt);
    EXPECT_EQ(table.text(4, "name"), "");
}

TEST(DataTable, CellsOutOfRangeAreNullAndCannotBeSet) {
    DataTable table({"a", "b"});
    table.import_text("x\ty");
    EXPECT_EQ(table.column_number("b"), 2);
    EXPECT_EQ(table.column_number("c"), 0);
    EXPECT_EQ(table.item(0, 1), std::nullopt);
    EXPECT_EQ(table.item(2, 1), std::nullopt);
    EXPECT_EQ(table.item(1, 3), std::nullopt);
    EXPECT_EQ(table.item(1, "c"), std::nullopt);
    EXPECT_FALSE(table.set_item(2, 1, QString("z")));
    EXPECT_FALSE(table.set_item(1, "c", QString("z")));
    // Null is a value that can be set; false is kept for a cell that does not exist.
    EXPECT_TRUE(table.set_item(1, "b", std::nullopt));
    EXPECT_EQ(table.item(1, "b"), std::nullopt);
}

TEST(DataTable, SortsAreStableTextAndNumberSorts) {
    DataTable table({"id", "order"});
    table.import_text("9\t10\n10\t9\nb\t\n10\t2\na\t 7 \n9\t-1");
    // The import gave this row an empty text, so the null has to be put in by hand.
    table.set_item(3, "order", std::nullopt);

    table.sort({{1, DataTable::Key::Text}});
    // As text "10" comes before "9", because "1" comes before "9".
    EXPECT_EQ(column_values(table, "id"), QStringList({"10", "10", "9", "9", "a", "b"}));
    // Rows with the same id keep the imported order: 9 before 2, then 10 before -1.
    EXPECT_EQ(column_values(table, "order"), QStringList({"9", "2", "10", "-1", " 7 ", "<null>"}));

    table.sort({{1, DataTable::Key::Text}, {2, DataTable::Key::Number}});
    // The second key only settles ties of the first: 2 now precedes 9 among the "10" rows, and -1
    // precedes 10 among the "9" rows.
    EXPECT_EQ(column_values(table, "order"), QStringList({"2", "9", "-1", "10", " 7 ", "<null>"}));

    // Null first, then by value; "x" counts as 0.
    table.set_item(1, "order", QString("x"));
    // Row 1 held 2 until it became "x", so the values compared are null, -1, 0, 7, 9 and 10.
    table.sort({{2, DataTable::Key::Number}});
    EXPECT_EQ(column_values(table, "order"), QStringList({"<null>", "-1", "x", " 7 ", "9", "10"}));
    table.sort({{2, DataTable::Key::Number, DataTable::Order::Descending}});
    EXPECT_EQ(column_values(table, "order"), QStringList({"10", "9", " 7 ", "x", "-1", "<null>"}));
}

TEST(DataTable, FiltersKeepTheSortedOrderAndTestEveryRowAgain) {
    DataTable table({"id", "pid"});
    table.import_text("m3\tc'1\nm1\tc2\nm2\tc'1\nm4\tc2");
    const auto pid_is = [](const QString& pid) {
        return [pid](const DataTable::Row& row) { return row[1] == pid; };
    };
    table.set_filter(pid_is("c'1"));
    EXPECT_EQ(column_values(table, "id"), QStringList({"m3", "m2"}));
    table.set_filter(pid_is("c2"));
    EXPECT_EQ(column_values(table, "id"), QStringList({"m1", "m4"}));
    // Hidden rows are sorted as well, giving m1, m2, m3, m4 underneath, which shows once the
    // filter changes.
    table.sort({{1}});
    EXPECT_EQ(column_values(table, "id"), QStringList({"m1", "m4"}));
    // An edit through a shown row reaches the right row underneath.
    table.set_item(2, "pid", QString("c'1"));
    table.set_filter(pid_is("c'1"));
    EXPECT_EQ(column_values(table, "id"), QStringList({"m2", "m3", "m4"}));
    // The filter for c'1 still holds: m0 is added at the end of the shown rows and m9 is hidden.
    table.import_text("m0\tc'1\nm9\tc2");
    EXPECT_EQ(column_values(table, "id"), QStringList({"m2", "m3", "m4", "m0"}));
    table.set_filter(nullptr);
    // The four first rows and the two added later, hidden or not.
    EXPECT_EQ(table.row_count(), 6);
    table.reset();
    EXPECT_EQ(table.row_count(), 0);
    table.import_text("m5\tc2");
    EXPECT_EQ(table.row_count(), 1);
}

TEST(DataTable, FindSearchesEitherWayWithinTheShownRows) {
    DataTable table({"id"});
    table.import_text("a\nb\na\nc");
    const auto is_a = [](const DataTable::Row& row) { return row[0] == QString("a"); };
    EXPECT_EQ(table.find(is_a, 1, 4), 1);
    EXPECT_EQ(table.find(is_a, 2, 4), 3);
    // Searching backwards from row 4 meets the "a" in row 3 before the one in row 1.
    EXPECT_EQ(table.find(is_a, 4, 1), 3);
    EXPECT_EQ(table.find(is_a, 4, 4), 0);
    EXPECT_EQ(table.find(is_a, 2, 100), 3);
    table.set_filter([](const DataTable::Row& row) { return row[0] != QString("a"); });
    // Both "a" rows are hidden now, so a search over all shown rows finds none.
    EXPECT_EQ(table.find(is_a, 1, 100), 0);
    table.reset();
    EXPECT_EQ(table.find(is_a, 1, 1), 0);
}

} // namespace
