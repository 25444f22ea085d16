// The download library as the downloader sees it: loaded by file name, its
// functions found by their exported names and called with the types they are
// declared with there, never through this library's own header.

#include "download/testing/fake_download_service.h"
#include "download/testing/message_log.h"
#include "platform/core/shutdown.h"
#include "platform/testing/loaded_library.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using drovane_testing::MessageLog;
using drovane_testing::wait_until;

// Every integer is 32-bit; window handles are unsigned.
using Initialise = int32_t(const char* verid, const char* tpath, const char* opath,
                           const char* listpath, const char* userid, const char* password,
                           uint32_t mhandle);
using NoArgument = int32_t();
using BindWindow = int32_t(uint32_t phandle);
using AddItem = int32_t(const char* srcbewrite, int32_t autostart);
using SlotCall = int32_t(int32_t itemindex);
using ReadInfo = const char*(int32_t ftype, uint32_t itemindex);
using ReadAll = const char*(const char* comparttag);
using ReadOne = const char*(int32_t itemindex, const char* comparttag);

constexpr unsigned state_message = 1024;
constexpr unsigned item_message = 1025;
constexpr int finished = 3;
constexpr int deleted = 102;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The library initialises once per process, so one test walks the interface,
// in a process started afresh for it: the walk runs again when the test does.
void walk_the_exports() {
    testing_support::ScratchFolder scratch;
    testing_http::FakeDownloadService service("a.vxp", testing_http::Document::pattern(5000));
    MessageLog main_window;
    MessageLog state_window;
    const std::string tpath = scratch.path().toStdString() + "download/";
    const std::string listpath = scratch.path().toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(tpath)));
    scratch.write("Morivanta.ini",
                  QByteArray::fromStdString("[UrlList]\r\nmAddress=" + service.address() + "\r\n"));
    const std::string line = service.base_url() + "{u1}{7}{p:i1:}";

    testing_support::LoadedLibrary library(DROVANE_LIBRARY_FILE);
    auto* initialise = library.get<Initialise>("QoInitializtion");
    auto* add = library.get<AddItem>("QoAddNewDownItem");
    auto* start = library.get<SlotCall>("QoStartDownItem");
    auto* pause = library.get<SlotCall>("QoPauseDownItem");
    auto* stop = library.get<SlotCall>("QoStopDownItem");
    auto* remove = library.get<SlotCall>("QoDeleteDownItem");
    auto* totals = library.get<NoArgument>("QoGetDownItemTotals");
    auto* info = library.get<ReadInfo>("QoReadItemInfo");
    auto* all_states = library.get<ReadAll>("QoReadAllItemState");
    auto* item_state = library.get<ReadOne>("QoReadItemState");
    const auto states = [&] { return state_window.codes(state_message, 0); };

    EXPECT_EQ(add(line.c_str(), 1), -1);
    ASSERT_EQ(initialise("2.1", tpath.c_str(), tpath.c_str(), listpath.c_str(), "u1", "p&w d",
                         uint32_t(main_window.handle())),
              1);
    EXPECT_EQ(initialise("9", "/", "/", "/", "x", "y", 0), 0);
    EXPECT_EQ(library.get<BindWindow>("QoBindStateWindow")(uint32_t(state_window.handle())), 1);

    EXPECT_EQ(add(line.c_str(), 0), 2);
    ASSERT_TRUE(wait_until([&] { return !states().empty() && states().back() == finished; }));
    EXPECT_EQ(main_window.codes(item_message, 0), (std::vector<int>{1, 2}));
    EXPECT_STREQ(info(1, 0), "i1");
    EXPECT_EQ(info(6, 0), tpath + "i1.vxp");
    EXPECT_STREQ(info(7, 0), "");
    EXPECT_STREQ(item_state(0, "\t"), "0\t3\t7\ti1\t...\t5000\t5000\ta.vxp");
    EXPECT_STREQ(all_states(","), "0,3,7,i1,...,5000,5000,a.vxp\r\n");
    EXPECT_EQ(totals(), 0);
    EXPECT_EQ(start(0), 0);
    EXPECT_EQ(pause(0), 1); // a finished item has no thread to hold
    EXPECT_EQ(stop(0), 1);

    // Slots outside 0 to 1023 are refused whole: 65536 is never slot 0.
    for (const int32_t slot : {-1, 1024, 65536, -65536}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(start(slot), -1);
        EXPECT_EQ(pause(slot), -1);
        EXPECT_EQ(stop(slot), -1);
        EXPECT_EQ(remove(slot), 0);
        EXPECT_STREQ(item_state(slot, ","), "");
        EXPECT_STREQ(info(1, uint32_t(slot)), "");
    }
    EXPECT_STREQ(info(1, 4294967295u), "");
    EXPECT_STREQ(item_state(0, ","), "0,3,7,i1,...,5000,5000,a.vxp");
    EXPECT_EQ(states().back(), finished);

    EXPECT_EQ(remove(0), 0);
    ASSERT_TRUE(wait_until([&] { return states().back() == deleted; }));
    EXPECT_EQ(contents(tpath + "i1.vxp"), service.document().bytes());
    EXPECT_STREQ(all_states(","), "");

    EXPECT_EQ(library.get<NoArgument>("QoUnInitializtion")(), 1);
    EXPECT_EQ(initialise("2.1", tpath.c_str(), tpath.c_str(), tpath.c_str(), "u1", "", 0), 0);
}

// The downloader quits while an item's size request waits on a silent
// service: the program's end stops the item and the library within its
// bound, and no call finds a manager after.
void quit_during_a_silent_request() {
    testing_support::ScratchFolder scratch;
    testing_http::FakeDownloadService service("a.vxp", testing_http::Document::pattern(5000));
    testing_http::FakeDownloadService::Behaviour silent;
    silent.cut_offs = 1;
    silent.hold_at_cut = true;
    service.set_behaviour(silent);
    MessageLog main_window;
    const std::string tpath = scratch.path().toStdString() + "download/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(tpath)));
    scratch.write("Morivanta.ini",
                  QByteArray::fromStdString("[UrlList]\r\nmAddress=" + service.address() + "\r\n"));
    // Kept loaded to the process's end, as the downloader keeps it.
    static testing_support::LoadedLibrary library(DROVANE_LIBRARY_FILE);
    auto* totals = library.get<NoArgument>("QoGetDownItemTotals");
    ASSERT_EQ(library.get<Initialise>("QoInitializtion")("2.1", tpath.c_str(), tpath.c_str(),
                                                         tpath.c_str(), "u1", "p",
                                                         uint32_t(main_window.handle())),
              1);
    ASSERT_EQ(library.get<AddItem>("QoAddNewDownItem")(
                  (service.base_url() + "{u1}{7}{p:i1:}").c_str(), 0),
              2);
    ASSERT_TRUE(wait_until([&] { return service.held() == 1; }));
    EXPECT_EQ(totals(), 1);

    const auto ending = std::chrono::steady_clock::now();
    platform::shut_down_parts();
    EXPECT_LT(std::chrono::steady_clock::now() - ending, std::chrono::seconds(5));
    EXPECT_EQ(totals(), 0);
}

// Runs `walk` and ends the process, with status 1 and each failure told on
// the error output when it failed.
[[noreturn]] void walk_and_exit(void (*walk)()) {
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        walk();
    }
    for (int i = 0; i < failures.size(); ++i) {
        const testing::TestPartResult& failure = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", failure.file_name(), failure.line_number(),
                     failure.message());
    }
    std::exit(failures.size() == 0 ? 0 : 1);
}

TEST(DrovaneInterface, RunsADownloadThroughTheExports) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(walk_and_exit(walk_the_exports), testing::ExitedWithCode(0), "");
}

TEST(DrovaneInterface, AQuitDuringASilentRequestEndsTheLibraryWithinItsBound) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(walk_and_exit(quit_during_a_silent_request), testing::ExitedWithCode(0), "");
}

} // namespace
