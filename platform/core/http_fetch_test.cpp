/*
 * Runs the fetch against a small local server that gives prepared replies and records the requests
 * it gets. The tests cover decoding, the failures that must end in an empty text, the size limit,
 * cookies across a redirect, and calls from several threads.
 */
#include "platform/core/http_fetch.h"
#include "platform/testing/fake_http_server.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using testing_support::FakeHttpServer;

namespace {

TEST(HttpFetch, GivesTheBodyAsTextWithoutAByteOrderMark) {
    FakeHttpServer server;
    // The literal is split because a hexadecimal escape takes in the hex digits that follow it:
    // written in one piece, the 1 would become part of the last escape.
    server.reply("/web/page.aspx", "\xEF\xBB\xBF"
                                   "1&\xE5\xAD\xA6&ok");
    EXPECT_EQ(QoReadUrlTxt(server.url("/web/page.aspx?a=1&b=%20"), 10000, false),
              QString::fromUtf8("1&学&ok"));
    ASSERT_EQ(server.requests().size(), 1u);
    // The query has to reach the server as written, with %20 neither decoded nor encoded a second
    // time.
    EXPECT_EQ(server.requests()[0].target, "/web/page.aspx?a=1&b=%20");
}

TEST(HttpFetch, AnyFailureGivesTheEmptyText) {
    FakeHttpServer server;
    server.reply("/error", "sorry", 500);
    server.reply("/slow", "late");
    const struct {
        const char* name;
        QString url;
    } failures[] = {
        {"unknown page", server.url("/missing")},
        {"error status", server.url("/error")},
        {"no server", "http://" + FakeHttpServer::absent_host_and_port() + "/page"},
        {"not a web address", "file:///etc/hostname"},
        {"no address", ""},
    };
    for (const auto& failure : failures) {
        const QString text = QoReadUrlTxt(failure.url, 2000, false);
        // The text must be empty but not null, a difference that comparing with an empty string
        // would not show.
        EXPECT_TRUE(text.isEmpty() && !text.isNull()) << failure.name;
    }
    // The page exists, so with a 30 second delay and a limit of 100 milliseconds it is the
    // time-out that is tested.
    server.set_delay(std::chrono::seconds(30));
    EXPECT_EQ(QoReadUrlTxt(server.url("/slow"), 100, false), "");
}

TEST(HttpFetch, AReplyLongerThanTheLimitFails) {
    FakeHttpServer server;
    // The limit itself must still pass and one byte more must fail; the 8 MiB reply goes far
    // beyond it.
    server.reply("/full", QByteArray(longest_url_text, 'a'));
    server.reply("/over", QByteArray(longest_url_text + 1, 'a'));
    server.reply("/huge", QByteArray(8 * longest_url_text, 'a'));
    EXPECT_EQ(QoReadUrlTxt(server.url("/full"), 5000, false).size(), longest_url_text);
    for (const char* path : {"/over", "/huge"}) {
        const QString text = QoReadUrlTxt(server.url(path), 5000, false);
        EXPECT_TRUE(text.isEmpty() && !text.isNull()) << path;
    }
}

TEST(HttpFetch, KeepsCookiesWithinOneCallOnlyWhenAllowed) {
    FakeHttpServer server;
    // The cookie is set on the redirect, so the request for /home within the same call shows
    // whether it was kept.
    server.reply("/login", "", 302, {{"Set-Cookie", "session=42"}, {"Location", "/home"}});
    server.reply("/home", "home");
    for (const bool allow : {false, true}) {
        EXPECT_EQ(QoReadUrlTxt(server.url("/login"), 10000, allow), "home");
        const auto requests = server.requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().headers.value("cookie"), allow ? "session=42" : "") << allow;
    }
    // The call before this one had received the cookie; a new call must start without it.
    EXPECT_EQ(QoReadUrlTxt(server.url("/home"), 10000, true), "home");
    EXPECT_FALSE(server.requests().back().headers.contains("cookie"));
}

TEST(HttpFetch, ServesSeveralWorkerThreadsAtOnce) {
    FakeHttpServer server;
    server.reply("/text", "same");
    // Sized before the threads start and not resized afterwards, so each worker writes to an
    // element of its own that stays in place.
    std::vector<QString> texts(4);
    std::vector<std::thread> workers;
    for (QString& text : texts)
        workers.emplace_back([&] { text = QoReadUrlTxt(server.url("/text"), 10000, false); });
    for (std::thread& worker : workers)
        worker.join();
    for (const QString& text : texts)
        EXPECT_EQ(text, "same");
}

} // namespace
