#include "download/testing/download_test_support.h"

#include "download/item_file.h"
#include "download/library_context.h"
#include "download/messages.h"
#include "download/queue_file.h"

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using drovane_testing::DownloadFixture;
using drovane_testing::wait_until;
using std::filesystem::exists;

void append(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// The item id in a slot, once its thread has read the item file.
std::string id_at(drovane::DownloadManager& manager, int slot) {
    wait_until([&] { return !manager.pool().item_field(1, slot).empty(); });
    return manager.pool().item_field(1, slot);
}

TEST(DownloadManager, AddsTheElementsOfAUsableSourceLine) {
    DownloadFixture f;
    auto& manager = f.start_manager();
    const std::string foreign =
        "http://127.0.0.1:1/lessons/a.vxp{u1}{7}{p:x1:}"; // the service host, another port
    EXPECT_EQ(manager.add_source_line(f.service.base_url() + "{u2}{7}{p:x2:}"), -2);
    EXPECT_EQ(manager.add_source_line(foreign), 0);
    EXPECT_EQ(manager.add_source_line(f.line("")), 0);
    EXPECT_EQ(manager.add_source_line(f.line("p:..:")), 0);
    // A hidden item file would never be restored.
    EXPECT_EQ(manager.add_source_line(f.line("p:.x1:")), 0);
    EXPECT_EQ(manager.pool().read_all_states(","), "");

    drovane::ItemFile::create(f.tpath(), f.service.base_url(), {"p", "i2", "...", "7"});
    // The user's letters may differ in case; an element already there is skipped.
    EXPECT_EQ(manager.add_source_line(f.service.base_url() + "{U1}{7}{p:i1:|p:i2:|p:i3:}"), 4);
    EXPECT_EQ(id_at(manager, 0), "i1");
    EXPECT_EQ(id_at(manager, 1), "i3");
    EXPECT_EQ(manager.pool().read_state(2, ","), "");
    EXPECT_FALSE(exists(f.tpath() + "x1.vxdt"));
    EXPECT_FALSE(exists(f.tpath() + "x2.vxdt"));
    EXPECT_FALSE(exists(f.tpath() + ".x1.vxdt"));
}

// A lesson that finished once, was deleted, failed and is asked for once
// more runs again: the finished row is no hindrance, and deleting it leaves
// the later item's files alone. A paused one asked for runs on.
TEST(DownloadManager, ALessonAskedForAgainRunsWhateverRowsTheSessionHolds) {
    constexpr std::int64_t size = 300000;
    DownloadFixture f(testing_http::Document::pattern(size));
    auto& manager = f.start_manager();
    ASSERT_EQ(manager.add_source_line(f.line("p:i1:")), 2);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED, 0));
    std::filesystem::remove(f.tpath() + "i1.vxp");

    f.service.set_behaviour({.announced_short_by = size / 2});
    ASSERT_EQ(manager.add_source_line(f.line("p:i1:")), 2);
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED, 1));
    ASSERT_TRUE(wait_until([&] { return manager.pool().running_count() == 0; }));

    f.service.set_behaviour({.gate_after = 1000});
    EXPECT_EQ(manager.add_source_line(f.line("p:i1:")), 2);
    ASSERT_TRUE(
        wait_until([&] { return manager.pool().item_field(DROVANE_FIELD_RECEIVED, 1) == "1000"; }));
    manager.pool().delete_item(0);
    EXPECT_TRUE(exists(f.tpath() + "i1.vxdt"));
    EXPECT_TRUE(exists(f.tpath() + "i1.txt"));

    manager.pool().pause_item(1);
    EXPECT_EQ(manager.add_source_line(f.line("p:i1:")), 2);
    EXPECT_TRUE(f.wait_for_state(DROVANE_STATE_RUNNING, 1));
    f.service.open_gate();
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED, 1));
    EXPECT_EQ(f.read(f.tpath() + "i1.vxp"), f.service.document().bytes());
    EXPECT_EQ(f.item_events(1),
              (std::vector<int>{DROVANE_ITEM_ASKED_AGAIN, DROVANE_ITEM_STARTED_AFRESH,
                                DROVANE_ITEM_ASKED_AGAIN, DROVANE_ITEM_FINISHED}));
    EXPECT_EQ(manager.pool().read_state(2, ","), "");
}

// Its item file cannot be written: the learner is told, with no item to name.
TEST(DownloadManager, ARequestThatCannotStartSaysSo) {
    DownloadFixture f;
    auto& manager = f.start_manager();
    {
        testing_support::FileSizeLimit full(10);
        EXPECT_EQ(manager.add_source_line(f.line("p:i1:")), 0);
    }
    EXPECT_FALSE(exists(f.tpath() + "i1.vxdt"));
    EXPECT_EQ(manager.pool().read_all_states(","), "");
    EXPECT_TRUE(wait_until([&] { return !f.item_events(-1).empty(); }));
    EXPECT_EQ(f.item_events(-1), std::vector<int>{DROVANE_ITEM_NOT_STARTED});
}

TEST(DownloadManager, AQueuedLineForAnotherHostIsDroppedWithAWord) {
    DownloadFixture f;
    auto& manager = f.start_manager();
    append(f.tpath() + "Downloading.txt", "http://example.org/a.vxp{u1}{7}{p:x1:}\r\n");
    manager.drain_queue();
    EXPECT_TRUE(wait_until([&] { return !f.item_events(-1).empty(); }));
    EXPECT_EQ(f.item_events(-1), std::vector<int>{DROVANE_ITEM_OTHER_SERVICE});
    EXPECT_EQ(manager.pool().read_all_states(","), "");
    EXPECT_FALSE(exists(f.tpath() + "x1.vxdt"));
}

TEST(DownloadManager, RestoresTheItemsOfAnEarlierRun) {
    DownloadFixture f(testing_http::Document::pattern(1000));
    for (const char* id : {"r1", "r2", "r3"})
        drovane::ItemFile::create(f.tpath(), f.service.base_url(), {"", id, "...", "7"});
    auto& manager = f.start_manager();
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FINISHED, slot));
    EXPECT_EQ(id_at(manager, 0), "r1");
    EXPECT_EQ(id_at(manager, 2), "r3");
    EXPECT_TRUE(exists(f.tpath() + "r2.bin") || exists(f.tpath() + "r2.vxp"));
}

TEST(DownloadManager, ARestoredItemOffTheServiceHostStaysFailedUntilDeleted) {
    DownloadFixture f;
    // The same host on another port: no longer the service.
    testing_http::FakeDownloadService other("a.vxp", testing_http::Document::pattern(1000));
    drovane::ItemFile::create(f.tpath(), other.base_url(), {"p", "x1", "...", "7"});
    auto& manager = f.start_manager();
    ASSERT_TRUE(f.wait_for_state(DROVANE_STATE_FAILED));
    EXPECT_EQ(manager.pool().read_state(0, ","), "0,-1,7,x1,...,0,0,");

    // Started again, it is refused again.
    EXPECT_EQ(manager.pool().start_item(0), 1);
    ASSERT_TRUE(wait_until([&] { return f.states().size() == 4 && f.states().back() == -1; }));
    EXPECT_EQ(f.states(), (std::vector<int>{1, -1, 1, -1}));
    EXPECT_TRUE(other.requests().empty());
    EXPECT_TRUE(exists(f.tpath() + "x1.vxdt"));

    EXPECT_EQ(manager.pool().delete_item(0), 0);
    EXPECT_FALSE(exists(f.tpath() + "x1.vxdt"));
    EXPECT_EQ(manager.pool().read_all_states(","), "");
}

TEST(DownloadManager, DrainsTheQueueFile) {
    DownloadFixture f(testing_http::Document::pattern(1000));
    auto& manager = f.start_manager();
    const std::string queue = f.tpath() + "Downloading.txt";

    append(queue, "");
    manager.drain_queue();
    EXPECT_TRUE(exists(queue)) << "an empty queue file stays";

    // Lines end in LF (as echo appends them) or CR LF, the last in nothing.
    append(queue, f.line("p:q1:") + "\n" + f.service.base_url() + "{other}{7}{p:q2:}\r\n" +
                      f.line("p:q3:") + "\n\n" + f.line("p:q4:") + "\r\n" + f.line("p:q5:"));
    manager.drain_queue();
    EXPECT_FALSE(exists(queue));
    EXPECT_EQ(id_at(manager, 0), "q1");
    EXPECT_EQ(id_at(manager, 1), "q3");
    EXPECT_EQ(id_at(manager, 2), "q4");
    EXPECT_EQ(id_at(manager, 3), "q5");
    EXPECT_EQ(manager.pool().read_state(4, ","), "");
}

TEST(DownloadManager, KeepsALineAppendedDuringTheDrainForTheNext) {
    DownloadFixture f(testing_http::Document::pattern(1000));
    auto& manager = f.start_manager();
    const std::string queue = f.tpath() + "downloading.txt";
    append(queue, f.line("p:q1:") + "\r\n");
    ASSERT_TRUE(drovane::claim_queue_file(f.tpath()));
    append(queue, f.line("p:q2:") + "\r\n"); // lands while the drain reads

    manager.drain_queue();
    EXPECT_EQ(id_at(manager, 0), "q1");
    EXPECT_EQ(manager.pool().read_state(1, ","), "");
    manager.drain_queue();
    EXPECT_EQ(id_at(manager, 1), "q2");
    EXPECT_FALSE(exists(queue));
}

TEST(DownloadManager, ShutDownKeepsTheItemFilesOfUnfinishedItems) {
    DownloadFixture f;
    // No document gets past its first piece before the shut-down.
    f.service.set_behaviour({.piece_size = 8192, .gate_after = 8192});
    auto& manager = f.start_manager();
    manager.add_source_line(f.line("p:i1:|p:i2:"));
    ASSERT_TRUE(manager.shut_down(std::chrono::seconds(10)));
    EXPECT_EQ(manager.pool().read_all_states(","), "");
    EXPECT_EQ(manager.pool().running_count(), 0);
    EXPECT_TRUE(exists(f.tpath() + "i1.vxdt"));
    EXPECT_TRUE(exists(f.tpath() + "i2.vxdt"));
}

// The threads the process runs now.
int running_threads() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// A wait that sees the item threads end leaves none of them running, not
// even one still returning from its last call.
TEST(ItemThreads, AWaitThatSeesThemEndLeavesNoneRunning) {
    // A checker's runtime starts a thread of its own with the first one.
    std::thread([] {}).join();
    const int before = running_threads();
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    drovane::ItemThreads threads;
    for (int n = 0; n < 3; ++n)
        threads.start([&] {
            {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return go; });
            }
            threads.leave();
        });
    EXPECT_FALSE(threads.wait_until_none(std::chrono::milliseconds(10)));
    {
        std::lock_guard lock(mutex);
        go = true;
    }
    released.notify_all();
    EXPECT_TRUE(threads.wait_until_none(std::chrono::seconds(20)));
    EXPECT_EQ(running_threads(), before);
}

} // namespace
