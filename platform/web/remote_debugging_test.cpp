#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"

#include <QProcess>
#include <QTcpServer>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

quint16 free_port() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool listened_on(quint16 port) {
    const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(peer);
    return connected;
}

// A debugging port of the engine lets any local account read and drive the
// learner's pages, so the switches that open one are not taken from the
// environment, whatever else it gives the engine.
TEST(RemoteDebugging, IsNotOpenedFromTheEnvironment) {
    const quint16 by_variable = free_port();
    const quint16 by_switch = free_port();
    std::atomic<int> heard{0};
    testing_http::LocalHttpServer server;
    // Asked while the engine loads its first page, so while it runs.
    server.routes().Get("/page", [&](const httplib::Request&, httplib::Response& response) {
        heard = int(listened_on(by_variable)) + int(listened_on(by_switch));
        response.set_content("<p>page</p>", "text/html");
    });
    server.start();

    QProcess load;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QTWEBENGINE_REMOTE_DEBUGGING", "127.0.0.1:" + QString::number(by_variable));
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS",
                       "--remote-debugging-port=" + QString::number(by_switch) +
                           " --remote-debugging-address=127.0.0.1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    load.setProcessEnvironment(environment);
    load.start(FIRST_PAGE_LOAD_PROGRAM, {QString::fromStdString(server.url("/page"))});
    ASSERT_TRUE(load.waitForFinished(2 * testing_support::page_wait_ms));
    // Its status may be the checkers' in their trees; what it says is its own.
    EXPECT_EQ(load.readAllStandardOutput().trimmed(), "loaded");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(heard, 0);
}

} // namespace
