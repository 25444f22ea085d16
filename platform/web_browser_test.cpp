#include "platform/web_browser.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/recording_opener.h"
#include "platform/testing/test_support.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

constexpr int load_wait_ms = 30000;

const char* const links_page = R"(<!DOCTYPE html><html><body>
<a id="blank" href="/elsewhere" target="_blank">new window</a>
<a id="download" href="/lesson.zip">download</a>
<a id="pack" href="qodl://pack/7">lesson pack</a>
<a id="file" href="file:///etc/passwd">a local file</a>
<a id="next" href="/next">next page</a>
</body></html>)";

// A page that loads from a service of its own on 127.0.0.1.
class WebBrowserTest : public testing::Test {
  protected:
    void SetUp() override {
        server_.routes().Get("/links", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(links_page, "text/html");
        });
        server_.routes().Get("/next", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("<title>next</title>", "text/html");
        });
        server_.routes().Get("/lesson.zip", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_header("Content-Disposition", "attachment; filename=lesson.zip");
            reply.set_content("PK", "application/zip");
        });
        server_.start();
        browser_.resize(400, 300);
        browser_.show();
    }

    QString url(const char* path) const { return QString::fromStdString(server_.url(path)); }

    bool served(const std::string& path) const {
        for (const auto& request : server_.requests())
            if (request.path == path)
                return true;
        return false;
    }

    // Navigates and waits for the page; true when it loaded.
    bool load(const QString& address) {
        std::optional<bool> finished;
        const auto connection = QObject::connect(&browser_, &platform::WebBrowser::load_finished,
                                                 [&](bool ok) { finished = ok; });
        browser_.navigate(address);
        const bool came =
            testing_support::wait_for([&] { return finished.has_value(); }, load_wait_ms);
        QObject::disconnect(connection);
        return came && *finished;
    }

    void click(const char* id) {
        browser_.findChild<QWebEngineView*>()->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
    }

    testing_http::LocalHttpServer server_;
    testing_support::RecordingOpener opener_;
    platform::WebBrowser browser_;
};

TEST_F(WebBrowserTest, LoadsAPageFromTheServiceWithNothingOfTheHost) {
    EXPECT_TRUE(browser_.address().isEmpty());
    ASSERT_TRUE(load(url("/links")));
    EXPECT_TRUE(served("/links"));
    EXPECT_EQ(browser_.address(), url("/links"));
    QString host;
    browser_.findChild<QWebEngineView*>()->page()->runJavaScript(
        QStringLiteral("typeof qt"), [&](const QVariant& type) { host = type.toString(); });
    ASSERT_TRUE(testing_support::wait_for([&] { return !host.isEmpty(); }, load_wait_ms));
    EXPECT_EQ(host, "undefined");
}

TEST_F(WebBrowserTest, NewWindowsAndDownloadsGoToTheDesktopsBrowser) {
    ASSERT_TRUE(load(url("/links")));
    click("blank");
    EXPECT_TRUE(
        testing_support::wait_for([&] { return opener_.opened().size() == 1; }, load_wait_ms));
    browser_.findChild<QWebEngineView*>()->page()->runJavaScript(
        QStringLiteral("window.open('%1')").arg(url("/opened")));
    EXPECT_TRUE(
        testing_support::wait_for([&] { return opener_.opened().size() == 2; }, load_wait_ms));
    click("download");
    EXPECT_TRUE(
        testing_support::wait_for([&] { return opener_.opened().size() == 3; }, load_wait_ms));
    EXPECT_EQ(opener_.opened(), (QList<QUrl>{QUrl(url("/elsewhere")), QUrl(url("/opened")),
                                             QUrl(url("/lesson.zip"))}));
    EXPECT_EQ(browser_.address(), url("/links"));
    EXPECT_FALSE(served("/elsewhere"));
    EXPECT_FALSE(served("/opened"));
}

TEST_F(WebBrowserTest, DownloadLinksGoToTheDesktopAndOtherSchemesAreRefused) {
    ASSERT_TRUE(load(url("/links")));
    click("pack");
    EXPECT_TRUE(testing_support::wait_for([&] { return !opener_.opened().empty(); }, load_wait_ms));
    click("file");
    click("next");
    const auto* view = browser_.findChild<QWebEngineView*>();
    ASSERT_TRUE(testing_support::wait_for([&] { return view->title() == "next"; }, load_wait_ms));
    EXPECT_EQ(browser_.address(), url("/next"));
    EXPECT_EQ(opener_.opened(), QList<QUrl>{QUrl("qodl://pack/7")});
    for (const char* refused :
         {"file:///etc/passwd", "javascript:document.title='x'", "data:text/html,<p>x</p>"}) {
        EXPECT_FALSE(load(QString::fromLatin1(refused))) << refused;
        EXPECT_EQ(browser_.address(), url("/next")) << refused;
    }
    EXPECT_EQ(view->title(), "next");
    EXPECT_EQ(opener_.opened().size(), 1);
}

TEST_F(WebBrowserTest, TheViewKeepsTheFullSizeWhenResizedWhileHidden) {
    const auto* view = browser_.findChild<QWebEngineView*>();
    browser_.hide();
    browser_.set_unit_size(2000, 1600);
    browser_.show();
    EXPECT_TRUE(testing_support::wait_for([&] { return view->size() == browser_.size(); }));
    EXPECT_EQ(view->pos(), QPoint(0, 0));
}

} // namespace
