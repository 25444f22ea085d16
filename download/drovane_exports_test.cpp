#include "download/testing/download_test_support.h"

#include "download/drovane.h"
#include "download/messages.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using drovane_testing::DownloadFixture;
using drovane_testing::wait_until;

// The library initialises once per process, so one test walks the interface,
// in a process started afresh for it: the walk runs again when the test does.
void walk_the_exports() {
    DownloadFixture f(testing_http::Document::pattern(5000));
    f.scratch.write("Morivanta.ini", QByteArray::fromStdString(
                                         "[UrlList]\r\nmAddress=" + f.service.address() + "\r\n"));
    const std::string line = f.line("p:i1:");

    EXPECT_EQ(QoAddNewDownItem(line.c_str(), 1), -1);
    const std::string tpath = f.tpath();
    ASSERT_EQ(QoInitializtion("2.1", tpath.c_str(), tpath.c_str(), f.listpath().c_str(), "u1",
                              "p&w d", std::uint32_t(f.main_window.handle())),
              1);
    EXPECT_EQ(QoInitializtion("9", "/", "/", "/", "x", "y", 0), 0);
    EXPECT_EQ(QoBindStateWindow(std::uint32_t(f.state_window.handle())), 1);

    EXPECT_EQ(QoAddNewDownItem(line.c_str(), 0), 2);
    ASSERT_TRUE(f.wait_for_state(drovane::state::finished));
    EXPECT_EQ(f.item_events(), (std::vector<int>{1, 2}));
    EXPECT_STREQ(QoReadItemInfo(1, 0), "i1");
    EXPECT_EQ(QoReadItemInfo(6, 0), tpath + "i1.vxp");
    EXPECT_STREQ(QoReadItemInfo(7, 0), "");
    EXPECT_STREQ(QoReadItemInfo(1, 4294967295u), "");
    EXPECT_STREQ(QoReadItemState(0, "\t"), "0\t3\t7\ti1\t...\t5000\t5000\ta.vxp");
    EXPECT_STREQ(QoReadAllItemState(","), "0,3,7,i1,...,5000,5000,a.vxp\r\n");
    EXPECT_EQ(QoGetDownItemTotals(), 0);
    EXPECT_EQ(QoStartDownItem(0), 0);
    EXPECT_EQ(QoStartDownItem(1024), -1);
    EXPECT_EQ(QoDeleteDownItem(1024), 0);

    EXPECT_EQ(QoDeleteDownItem(0), 0);
    ASSERT_TRUE(f.wait_for_state(drovane::state::deleted));
    EXPECT_EQ(f.read(tpath + "i1.vxp"), f.service.document().bytes());

    EXPECT_EQ(QoUnInitializtion(), 1);
    EXPECT_EQ(QoInitializtion("2.1", tpath.c_str(), tpath.c_str(), tpath.c_str(), "u1", "", 0), 0);
}

// Runs the walk and ends the process, with status 1 and each failure told
// on the error output when it failed.
[[noreturn]] void walk_and_exit() {
    testing::TestPartResultArray failures;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        walk_the_exports();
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
    EXPECT_EXIT(walk_and_exit(), testing::ExitedWithCode(0), "");
}

} // namespace
