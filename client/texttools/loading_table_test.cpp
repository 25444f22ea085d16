#include "client/texttools/loading_table.h"

#include "platform/testing/test_support.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(LoadingTable, HoldsTheRowsOfTheLastFileLoaded) {
    testing_support::ScratchFolder folder;
    folder.write("one.txt", "a\t1\n");
    folder.write("two.txt", "b\t2\nc\t3\n");
    loading_table table({"key", "value"});
    EXPECT_EQ(table.table().row_count(), 0);

    // A second reading started before the first was looked at replaces it.
    table.load(folder.file("one.txt"));
    table.load(folder.file("two.txt"));
    ASSERT_EQ(table.table().row_count(), 2);
    EXPECT_EQ(table.table().item(1, u"key").value_or(u"").toString(), "c");
    EXPECT_EQ(table.table().rows_of(0, u"b"), std::vector<long>{0});

    table.load(folder.file("missing.txt"));
    EXPECT_EQ(table.table().row_count(), 0);
    table.load(folder.file("one.txt")); // still reading when the table goes
}

// The indexes of a large table are made on the worker, with its reading.
TEST(LoadingTable, PreparesTheRowsReadOnTheWorker) {
    testing_support::ScratchFolder folder;
    folder.write("two.txt", "b\t2\nc\t3\n");
    long rows_prepared = -1;
    std::thread::id prepared_on;
    loading_table table({"key", "value"}, [&](const lookup_table& read) {
        rows_prepared = read.row_count();
        prepared_on = std::this_thread::get_id();
    });
    table.load(folder.file("two.txt"));
    EXPECT_EQ(table.table().row_count(), 2);
    EXPECT_EQ(rows_prepared, 2);
    EXPECT_NE(prepared_on, std::this_thread::get_id());
}

} // namespace
