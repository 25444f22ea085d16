#include "download/testing/download_test_support.h"

#include "download/item_file.h"
#include "download/messages.h"

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using drovane_testing::DownloadFixture;
using drovane_testing::wait_until;

// Items whose service does not answer end failed and stay in their slots.
class UnreachableService : public ::testing::Test {
  protected:
    UnreachableService() {
        testing_http::LocalHttpServer closed;
        closed.start();
        closed.stop();
        drovane::Settings settings = f.settings();
        settings.service_address = closed.address();
        base = closed.url("/lessons/a.vxp");
        manager = std::make_unique<drovane::DownloadManager>(
            settings, f.main_window.handle(), drovane::DownloadManager::Timing{{}, {}});
        manager->bind_state_window(f.state_window.handle());
    }
    ~UnreachableService() override { manager->shut_down(std::chrono::seconds(10)); }

    std::string line(const std::string& elements) const {
        return base + "{u1}{7}{" + elements + "}";
    }
    bool all_ended() {
        return wait_until([&] { return manager->pool().running_count() == 0; });
    }

    DownloadFixture f;
    std::string base;
    std::unique_ptr<drovane::DownloadManager> manager;
};

TEST_F(UnreachableService, SlotResultsForEmptySlotsAndSlotsOutOfRange) {
    auto& pool = manager->pool();
    for (const long long slot : {-1LL, 1024LL, 4294967295LL}) {
        EXPECT_EQ(pool.start_item(slot), -1);
        EXPECT_EQ(pool.pause_item(slot), -1);
        EXPECT_EQ(pool.stop_item(slot), -1);
        EXPECT_EQ(pool.delete_item(slot), 0);
        EXPECT_EQ(pool.read_state(slot, ","), "");
        EXPECT_EQ(pool.item_field(1, slot), "");
    }
    EXPECT_EQ(pool.start_item(0), 0);
    EXPECT_EQ(pool.pause_item(0), 0);
    EXPECT_EQ(pool.stop_item(0), 0);
    EXPECT_EQ(pool.delete_item(0), 0);
    EXPECT_EQ(pool.read_all_states(","), "");
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.state_window.messages().empty());
}

TEST_F(UnreachableService, StateLinesShowWhatTheItemFilesHold) {
    ASSERT_EQ(manager->add_source_line(line("p:i0:|p:i1:")), 3);
    const std::string path = drovane::ItemFile::create(f.tpath(), base, {"p", "i2", "...", "7"});
    {
        drovane::DownState info;
        drovane::ItemFile file;
        ASSERT_EQ(drovane::ItemFile::open(path, info, file), 1);
        ASSERT_TRUE(file.write_body(0, std::string(512, 'x').data(), 512));
        ASSERT_TRUE(file.patch_downsize(512));
        ASSERT_TRUE(file.patch_filesize(2048));
        ASSERT_TRUE(file.patch_dfilename("a.vxp"));
    }
    ASSERT_EQ(manager->pool().add_item(path), 2);
    ASSERT_TRUE(all_ended());
    EXPECT_EQ(manager->pool().read_state(2, ","), "2,-1,7,i2,...,2048,512,a.vxp");
    manager->pool().delete_item(1);
    EXPECT_EQ(manager->pool().read_all_states("|"),
              "0|-1|7|i0|...|0|0|\r\n2|-1|7|i2|...|2048|512|a.vxp\r\n");
    // Pause and stop leave an item without a thread as it is.
    EXPECT_EQ(manager->pool().pause_item(0), 1);
    EXPECT_EQ(manager->pool().stop_item(0), 1);
    EXPECT_EQ(manager->pool().read_state(0, ",").substr(0, 5), "0,-1,");
}

TEST_F(UnreachableService, HoldsAtMost1024Items) {
    int element = 0;
    for (int line_number = 0; line_number < 11; ++line_number) {
        std::string elements;
        for (int i = 0; i < 100; ++i)
            elements += "p:i" + std::to_string(element++) + ":|";
        manager->add_source_line(line(elements));
    }
    ASSERT_TRUE(all_ended());
    const std::string states = manager->pool().read_all_states(",");
    EXPECT_EQ(std::count(states.begin(), states.end(), '\n'), 1024);
    EXPECT_EQ(manager->pool().add_item(f.tpath() + "i0.vxdt"), -1);
    // The elements that found no slot keep their item files for the next run.
    EXPECT_TRUE(std::filesystem::exists(f.tpath() + "i1099.vxdt"));
    // and the learner is told, once for each.
    EXPECT_TRUE(
        wait_until([&] { return f.main_window.codes(DROVANE_ITEM_MESSAGE, -1).size() == 76; }));
    EXPECT_EQ(f.main_window.codes(DROVANE_ITEM_MESSAGE, -1),
              std::vector<int>(76, DROVANE_ITEM_LIST_FULL));
}

} // namespace
