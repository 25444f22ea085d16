#include "download/testing/download_test_support.h"

#include "download/item_file.h"

#include <QProcess>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

using drovane_testing::DownloadFixture;
using drovane_testing::wait_until;

// The downsize field of an item file, read as another process writes it.
std::int32_t recorded_downsize(const std::string& item_file) {
    std::ifstream in(item_file, std::ios::binary);
    unsigned char bytes[4] = {};
    in.seekg(4);
    in.read(reinterpret_cast<char*>(bytes), 4);
    return std::int32_t(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24);
}

TEST(ResumeAfterKill, ADownloadKilledAgainAndAgainEndsWithTheExactBytes) {
    constexpr std::int64_t size = 4 << 20;
    DownloadFixture f(testing_http::Document::pattern(size));
    f.service.set_behaviour({.piece_delay = std::chrono::milliseconds(2), .piece_size = 32768});
    f.scratch.write("Morivanta.ini", QByteArray::fromStdString(
                                         "[UrlList]\r\nmAddress=" + f.service.address() + "\r\n"));
    const std::string item_file =
        drovane::ItemFile::create(f.tpath(), f.service.base_url(), {"p", "k1", "...", "7"});
    ASSERT_FALSE(item_file.empty());

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kill points by bytes on disk, the first before the body begins.
    std::vector<std::int32_t> kill_points{0};
    std::uniform_int_distribution<std::int32_t> point(1, std::int32_t(size) - 1);
    for (int i = 0; i < 5; ++i)
        kill_points.push_back(point(random));
    std::sort(kill_points.begin(), kill_points.end());

    const auto run_child = [&] {
        auto child = std::make_unique<QProcess>();
        child->setWorkingDirectory(f.scratch.path());
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(DROVANE_RESUME_CHILD,
                     {QString::fromStdString(f.tpath()), QString::fromStdString(f.listpath())});
        EXPECT_TRUE(child->waitForStarted());
        return child;
    };
    for (const std::int32_t kill_point : kill_points) {
        const auto child = run_child();
        ASSERT_TRUE(wait_until([&] {
            return child->state() == QProcess::NotRunning ||
                   recorded_downsize(item_file) >= kill_point;
        }));
        child->kill(); // SIGKILL
        ASSERT_TRUE(child->waitForFinished());
    }
    const auto last = run_child();
    ASSERT_TRUE(last->waitForFinished(20000));
    EXPECT_EQ(last->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(last->exitCode(), 0);
    EXPECT_TRUE(f.read(f.tpath() + "k1.vxp") == f.service.document().bytes());
    EXPECT_GT(f.service.requests("down", "GET").size(), 1u);
}

} // namespace
