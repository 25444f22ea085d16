/*
 * Checks appending to the download queue on a plain file, on one locked by somebody else, and
 * while the library's drain keeps renaming it away. Each test works in its own scratch folder,
 * whose path is put directly before the queue file's name.
 */
#include "download/urnelo/queue_append.h"

#include "download/queue_file.h"
#include "platform/testing/test_support.h"

#include <QStringList>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(QueueAppend, LinesGoInOrderEachEndedByCrLfIntoANewOrExistingFile) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.path().toStdString();
    EXPECT_TRUE(urnelo::append_queue_line(path, "a{u}{1}{p:i:}"));
    EXPECT_TRUE(urnelo::append_queue_line(path, "b{u}{2}{p:j:}"));
    EXPECT_EQ(folder.read("Downloading.txt"), "a{u}{1}{p:i:}\r\nb{u}{2}{p:j:}\r\n");
}

TEST(QueueAppend, AFileHeldByAnotherWriterIsWaitedForAndGivenUpOnlyAfterThePatience) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.path().toStdString();
    folder.write("Downloading.txt", "");
    // flock() locks belong to the open file, not to the process, so this separate open shuts out
    // the append even though both run in one process.
    const int holder = ::open((path + "Downloading.txt").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    EXPECT_FALSE(urnelo::append_queue_line(path, "lost", 50ms));
    // Closing the only descriptor drops the lock after about 50 ms, well within the 5 s patience
    // of the next append, which retries until then.
    std::thread release([holder] {
        std::this_thread::sleep_for(50ms);
        ::close(holder);
    });
    EXPECT_TRUE(urnelo::append_queue_line(path, "kept", 5s));
    release.join();
    EXPECT_EQ(folder.read("Downloading.txt"), "kept\r\n");
}

// Writers race the library's drain, which renames the queue away and reads
// it: every line must come out exactly once.
TEST(QueueAppend, LinesAppendedWhileTheLibraryDrainsAreNeitherLostNorTakenTwice) {
    testing_support::ScratchFolder folder;
    const std::string path = folder.path().toStdString();
    constexpr int writers = 4;
    constexpr int lines_each = 50;
    std::map<std::string, int> seen;
    // The drainer thread calls this, and the main thread only after joining it, so the map needs
    // no lock.
    const auto take = [&] {
        drovane::claim_queue_file(path);
        if (const auto text = drovane::take_claimed_queue(path))
            for (const QString& line :
                 QString::fromStdString(*text).split("\r\n", Qt::SkipEmptyParts))
                ++seen[line.toStdString()];
    };

    std::atomic<bool> writing = true;
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int n = 0; n < lines_each; ++n)
                if (!urnelo::append_queue_line(path, std::to_string(w) + "-" + std::to_string(n)))
                    ++failures;
        });
    std::thread drainer([&] {
        while (writing)
            take();
    });
    for (auto& thread : threads)
        thread.join();
    // Cleared only once every writer has finished; the last take() then collects lines appended
    // after the drainer's final round.
    writing = false;
    drainer.join();
    take();

    EXPECT_EQ(failures, 0);
    // 4 writers with 50 lines each make 200 distinct lines, "0-0" to "3-49". The size shows a lost
    // line, the counts below a doubled one.
    EXPECT_EQ(seen.size(), std::size_t(writers * lines_each));
    for (const auto& [line, count] : seen)
        EXPECT_EQ(count, 1) << line;
}

} // namespace
