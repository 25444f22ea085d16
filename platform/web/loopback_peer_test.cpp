#include "platform/web/loopback_peer.h"

#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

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

    QTcpServer server_;
};

TEST_F(LoopbackPeerTest, AConnectionOfThisProcessIsItsOwn) {
    QTcpSocket own;
    own.connectToHost(QHostAddress::LocalHost, server_.serverPort());
    ASSERT_TRUE(own.waitForConnected(peer_wait_ms));
    const QTcpSocket* end = accepted();
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(platform::held_by_another_process(int(end->socketDescriptor())));
}

TEST_F(LoopbackPeerTest, AConnectionOfAnotherProgramIsTold) {
    QProcess other;
    other.start(HELD_CONNECTIONS_PROGRAM, {QString::number(server_.serverPort()), "1", ""});
    const QTcpSocket* end = accepted();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(platform::held_by_another_process(int(end->socketDescriptor())));
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(peer_wait_ms));
    EXPECT_EQ(other.exitCode(), 0);
}

// An end that cannot be told, a connection closed before it was taken
// among them, is no connection of this process's own.
TEST_F(LoopbackPeerTest, WhatCannotBeToldCountsAsAnotherProgramsConnection) {
    QTcpSocket gone;
    gone.connectToHost(QHostAddress::LocalHost, server_.serverPort());
    ASSERT_TRUE(gone.waitForConnected(peer_wait_ms));
    gone.abort();
    const QTcpSocket* end = accepted();
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(platform::held_by_another_process(int(end->socketDescriptor())));
    EXPECT_TRUE(platform::held_by_another_process(int(server_.socketDescriptor())));
    EXPECT_TRUE(platform::held_by_another_process(-1));
}

} // namespace
