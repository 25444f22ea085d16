#include "platform/web/loopback_peer.h"

#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int peer_wait_ms = 5000;

class LoopbackPeerTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server_.listen(QHostAddress::LocalHost)); }

    // The server's end of the next connection made to it.
    QTcpSocket* accepted() {
        return server_.waitForNewConnection(peer_wait_ms) ? server_.nextPendingConnection()
                                                          : nullptr;
    }

    // The server's end of a connection held by another program, run with
    // the given options.
    QTcpSocket* held_by_another_program(QProcess& other, const QStringList& options = {}) {
        other.start(HELD_CONNECTIONS_PROGRAM,
                    QStringList{QString::number(server_.serverPort()), "1", ""} + options);
        return accepted();
    }

    QTcpServer server_;
};

// One batch tells each connection for itself, whatever comes beside it.
TEST_F(LoopbackPeerTest, TellsThisProcesssConnectionsFromEveryOtherEnd) {
    QTcpSocket own;
    own.connectToHost(QHostAddress::LocalHost, server_.serverPort());
    ASSERT_TRUE(own.waitForConnected(peer_wait_ms));
    const QTcpSocket* own_end = accepted();
    ASSERT_NE(own_end, nullptr);
    QProcess other;
    const QTcpSocket* others_end = held_by_another_program(other);
    ASSERT_NE(others_end, nullptr);
    // An end that cannot be told, a connection closed before it was taken
    // among them, is no connection of this process's own.
    QTcpSocket gone;
    gone.connectToHost(QHostAddress::LocalHost, server_.serverPort());
    ASSERT_TRUE(gone.waitForConnected(peer_wait_ms));
    gone.abort();
    const QTcpSocket* gone_end = accepted();
    ASSERT_NE(gone_end, nullptr);
    const std::vector<bool> told = platform::made_here(
        {int(others_end->socketDescriptor()), int(own_end->socketDescriptor()),
         int(gone_end->socketDescriptor()), int(server_.socketDescriptor()), -1});
    EXPECT_EQ(told, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(platform::made_here({}).empty());
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(peer_wait_ms));
    EXPECT_EQ(other.exitCode(), 0);
}

// However many of this account's connections a batch holds, telling them
// looks over this process's descriptors once: a look for each made a flood
// of them stall the gate's every relay.
TEST_F(LoopbackPeerTest, ABatchLooksOverThisProcesssDescriptorsOnce) {
    std::vector<std::unique_ptr<QTcpSocket>> own(64);
    std::vector<int> batch;
    for (auto& connection : own) {
        connection = std::make_unique<QTcpSocket>();
        connection->connectToHost(QHostAddress::LocalHost, server_.serverPort());
        ASSERT_TRUE(connection->waitForConnected(peer_wait_ms));
        const QTcpSocket* end = accepted();
        ASSERT_NE(end, nullptr);
        batch.push_back(int(end->socketDescriptor()));
    }
    QProcess other;
    const QTcpSocket* others_end = held_by_another_program(other);
    ASSERT_NE(others_end, nullptr);
    batch.push_back(int(others_end->socketDescriptor()));
    int looks = 0;
    const auto look = [&looks] {
        ++looks;
        return platform::sockets_held_here();
    };

    std::vector<bool> expected(own.size(), true);
    expected.push_back(false);
    EXPECT_EQ(platform::made_here(batch, look), expected);
    EXPECT_EQ(looks, 1);
    // A batch of none of this account's needs no look.
    EXPECT_EQ(platform::made_here({int(server_.socketDescriptor()), -1}, look),
              std::vector<bool>(2, false));
    EXPECT_EQ(looks, 1);
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(peer_wait_ms));
}

// The socket diagnostics name the account that made the other end.
TEST_F(LoopbackPeerTest, AnotherAccountsConnectionIsNotMadeHere) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can start a program as another account";
    QProcess other;
    const QTcpSocket* end = held_by_another_program(other, {"--account=65534"});
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(platform::made_here({int(end->socketDescriptor())}), std::vector<bool>{false});
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(peer_wait_ms));
    EXPECT_EQ(other.exitCode(), 0);
}

} // namespace
