#include "client/texttools/loading_table.h"

#include "client/texttools/dictionary_search.h"
#include "platform/core/shutdown.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"
#include "platform/testing/thread_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

const QStringList key_value_columns{"key", "value"};

TEST(LoadingTable, HoldsTheRowsOfTheLastFileLoaded) {
    testing_support::ScratchFolder folder;
    folder.write("one.txt", "a\t1\n");
    folder.write("two.txt", "b\t2\nc\t3\n");
    loading_table table(key_value_columns);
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

std::atomic<int> preparations_made{0};
std::atomic<bool> prepared_on_caller{false};
std::thread::id caller;

void count_preparation(const lookup_table&, const lookup_table::given_up_check&) {
    ++preparations_made;
    prepared_on_caller = std::this_thread::get_id() == caller;
}

// The indexes of a large table are made on the worker, with its reading,
// once for every table of the file.
TEST(LoadingTable, ReadsAndPreparesAFileOnceOnAWorkerForAllItsTables) {
    testing_support::ScratchFolder folder;
    folder.write("two.txt", "b\t2\nc\t3\n");
    caller = std::this_thread::get_id();
    preparations_made = 0;
    loading_table first(key_value_columns, count_preparation);
    loading_table second(key_value_columns, count_preparation);
    first.load(folder.file("two.txt"));
    second.load(folder.file("two.txt"));
    EXPECT_EQ(first.table().row_count(), 2);
    EXPECT_EQ(&first.table(), &second.table());
    EXPECT_EQ(preparations_made, 1);
    EXPECT_FALSE(prepared_on_caller);

    // Another kind of table reads the file for itself, and a file written
    // since is read anew.
    loading_table unprepared(key_value_columns);
    unprepared.load(folder.file("two.txt"));
    EXPECT_NE(&unprepared.table(), &first.table());
    folder.write("two.txt", "b\t2\n");
    loading_table later(key_value_columns, count_preparation);
    later.load(folder.file("two.txt"));
    EXPECT_EQ(later.table().row_count(), 1);
    EXPECT_EQ(preparations_made, 2);
    EXPECT_EQ(first.table().row_count(), 2);
}

struct ReadingGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    bool table_gone = false;
};
ReadingGate reading_gate;

void wait_at_gate(const lookup_table&, const lookup_table::given_up_check&) {
    std::unique_lock lock(reading_gate.mutex);
    reading_gate.changed.wait(lock, [] { return reading_gate.open; });
}

// A study window that closes while its dictionary is read goes at once; the
// reading ends on its own. The reading_gate opens once the table has gone, or after
// two seconds for a table that waits for its reading.
TEST(LoadingTable, GoesWithoutWaitingForItsReading) {
    testing_support::ScratchFolder folder;
    folder.write("held.txt", "a\t1\n");
    auto table = std::make_unique<loading_table>(key_value_columns, wait_at_gate);
    table->load(folder.file("held.txt"));
    std::thread opener([] {
        std::unique_lock lock(reading_gate.mutex);
        reading_gate.changed.wait_for(lock, std::chrono::seconds(2),
                                      [] { return reading_gate.table_gone; });
        reading_gate.open = true;
        reading_gate.changed.notify_all();
    });

    QElapsedTimer going;
    going.start();
    table.reset();
    const qint64 took = going.elapsed();
    {
        std::lock_guard lock(reading_gate.mutex);
        reading_gate.table_gone = true;
        reading_gate.changed.notify_all();
    }
    opener.join();
    EXPECT_LT(took, 100);

    // The reading is still shared with the next table of the file.
    loading_table next(key_value_columns, wait_at_gate);
    next.load(folder.file("held.txt"));
    EXPECT_EQ(next.table().row_count(), 1);
}

// The processor time a thread named `name` has used so far, in clock ticks;
// -1 while there is none.
long ticks_of_thread(const QByteArray& name) {
    for (const QString& task :
         QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + task + "/comm");
        QFile stat("/proc/self/task/" + task + "/stat");
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != name ||
            !stat.open(QIODevice::ReadOnly))
            continue;
        // The fields after the name in parentheses: user time is the 12th,
        // system time the 13th.
        const QList<QByteArray> fields = stat.readAll().split(')').last().simplified().split(' ');
        return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
    }
    return -1;
}

// The program ends while a large dictionary is being read: the end gives
// the reading up on the way, within its bound, and leaves no reader behind.
TEST(LoadingTable, AnEndDuringTheReadingOfALargeDictionaryGivesItUpAtOnce) {
    testing_support::ScratchFolder folder;
    QByteArray rows;
    rows.reserve(20 << 20);
    for (int row = 0; row < 250000; ++row)
        rows += "词" + QByteArray::number(row) + "\t詞\tci2\t/word " + QByteArray::number(row) +
                "/a long meaning of the word, as the dictionary's are/\n";
    folder.write("large.txt", rows);
    loading_table table({"chinese_pharse", "traditional", "pinyin", "english"}, index_for_search);
    table.load(folder.file("large.txt"));
    // Under way: the reader has worked for a tick of processor time.
    ASSERT_TRUE(
        testing_support::wait_for([] { return ticks_of_thread("table reading") > 0; }, 30000));

    QElapsedTimer ending;
    ending.start();
    platform::shut_down_parts();
    EXPECT_LT(ending.elapsed(), 5000);
    EXPECT_TRUE(testing_support::wait_for(
        [] { return !testing_support::thread_names().contains("table reading"); }));
    // Given up, not read to its end.
    EXPECT_EQ(table.table().row_count(), 0);
}

} // namespace
