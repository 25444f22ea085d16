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
