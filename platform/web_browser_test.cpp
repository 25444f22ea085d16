/*
 * Drives a real `WebBrowser` against a local HTTP server that plays the service, with a recording
 * opener in the desktop's place. The tests check what loads inside, what is handed to the desktop,
 * which servers a page can reach and which click reports count. Page scripts and loads run
 * asynchronously, so the tests wait for a visible effect (a title, an opened address, a finished
 * load) before they check.
 */
#include "platform/web_browser.h"

#include "platform/service_site.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/recording_opener.h"
#include "platform/testing/test_support.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// Each link leaves the page in a different way: a new window, a download, a download link, a
// refused scheme and a plain navigation. The tests find them by id.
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
    // The service's site is set once the server runs and before any test loads a page, since pages
    // reach no server but that one.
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
        platform::set_service_site(QUrl(url("/")));
        browser_.resize(400, 300);
        browser_.show();
    }

    QString url(const char* path) const { return QString::fromStdString(server_.url(path)); }

    // Tells whether the server itself was asked for the path, which an address merely handed to
    // the opener does not cause.
    bool served(const std::string& path) const {
        for (const auto& request : server_.requests())
            if (request.path == path)
                return true;
        return false;
    }

    // Navigates and waits for the page; true when it loaded.
    bool load(const QString& address) {
        // Empty until the signal comes, which keeps "not finished yet" apart from "failed".
        std::optional<bool> finished;
        // Connected before navigating, so that no early signal is missed, and disconnected below
        // because the lambda refers to a local variable.
        const auto connection = QObject::connect(&browser_, &platform::WebBrowser::load_finished,
                                                 [&](bool ok) { finished = ok; });
        browser_.navigate(address);
        const bool came = testing_support::wait_for([&] { return finished.has_value(); },
                                                    testing_support::page_wait_ms);
        QObject::disconnect(connection);
        // A load that does not finish in time counts as failed, just like a refused one.
        return came && *finished;
    }

    // Returns before the script has run, so callers must wait for what the click brings about.
    void click(const char* id) {
        browser_.findChild<QWebEngineView*>()->page()->runJavaScript(
            QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
    }

    // Members are destroyed in reverse order: the browser goes first, while the opener and the
    // server still exist.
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
    // The answer arrives later through the callback. `typeof` always gives a non-empty word, so an
    // empty `host` means no answer yet, and "undefined" means the page has no `qt` object.
    browser_.findChild<QWebEngineView*>()->page()->runJavaScript(
        QStringLiteral("typeof qt"), [&](const QVariant& type) { host = type.toString(); });
    ASSERT_TRUE(
        testing_support::wait_for([&] { return !host.isEmpty(); }, testing_support::page_wait_ms));
    EXPECT_EQ(host, "undefined");
}

// The service's pages reach its host and port and nothing else, on this
// machine or another.
TEST_F(WebBrowserTest, APageOfTheServiceReachesNoOtherServer) {
    // One server differs from the service in its port, the other in its address as well.
    testing_http::LocalHttpServer near;
    testing_http::LocalHttpServer far("127.0.0.2");
    for (auto* other : {&near, &far}) {
        // Every path is answered, so a failed fetch cannot come from a missing route.
        other->routes().Get(".*", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("{}", "application/json");
        });
        other->start();
    }
    ASSERT_TRUE(load(url("/links")));
    QString result;
    // With "no-cors" a cross-origin answer would still count as fetched, so "failed" means that no
    // answer came at all. Each fetch ends in a word either way, so the title is set once both are
    // settled: "failed failed" for the two servers.
    browser_.view()->page()->runJavaScript(
        QStringLiteral(
            "Promise.all(['%1', '%2'].map(function (server) {"
            "  new WebSocket(server.replace('http', 'ws') + 'socket');"
            "  return fetch(server + 'fetch', {mode: 'no-cors'})"
            "    .then(function () { return 'fetched'; }, function () { return 'failed'; });"
            "})).then(function (all) { document.title = all.join(' '); });")
            .arg(QString::fromStdString(near.url("/")), QString::fromStdString(far.url("/"))));
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return browser_.view()->title() == "failed failed"; }, testing_support::page_wait_ms))
        << browser_.view()->title().toStdString();
    // This covers the WebSockets too, whose outcome the title does not show.
    EXPECT_TRUE(near.requests().empty());
    EXPECT_TRUE(far.requests().empty());
    EXPECT_TRUE(served("/links"));
}

TEST_F(WebBrowserTest, NewWindowsAndDownloadsGoToTheDesktopsBrowser) {
    ASSERT_TRUE(load(url("/links")));
    click("blank");
    // Waiting for each address before the next step fixes the order in which the list below
    // expects them.
    EXPECT_TRUE(testing_support::wait_for([&] { return opener_.opened().size() == 1; },
                                          testing_support::page_wait_ms));
    browser_.findChild<QWebEngineView*>()->page()->runJavaScript(
        QStringLiteral("window.open('%1')").arg(url("/opened")));
    EXPECT_TRUE(testing_support::wait_for([&] { return opener_.opened().size() == 2; },
                                          testing_support::page_wait_ms));
    click("download");
    EXPECT_TRUE(testing_support::wait_for([&] { return opener_.opened().size() == 3; },
                                          testing_support::page_wait_ms));
    EXPECT_EQ(opener_.opened(), (QList<QUrl>{QUrl(url("/elsewhere")), QUrl(url("/opened")),
                                             QUrl(url("/lesson.zip"))}));
    EXPECT_EQ(browser_.address(), url("/links"));
    // The archive is not checked here: the engine must request it to learn from the reply's header
    // that it is a download.
    EXPECT_FALSE(served("/elsewhere"));
    EXPECT_FALSE(served("/opened"));
}

TEST_F(WebBrowserTest, DownloadLinksGoToTheDesktopAndOtherSchemesAreRefused) {
    ASSERT_TRUE(load(url("/links")));
    click("pack");
    EXPECT_TRUE(testing_support::wait_for([&] { return !opener_.opened().empty(); },
                                          testing_support::page_wait_ms));
    // A refused link gives nothing to wait for. The click on the next page follows it, so once
    // that page shows, the refused one has had its turn, and the opener must still hold the lesson
    // pack alone.
    click("file");
    click("next");
    const auto* view = browser_.findChild<QWebEngineView*>();
    ASSERT_TRUE(testing_support::wait_for([&] { return view->title() == "next"; },
                                          testing_support::page_wait_ms));
    EXPECT_EQ(browser_.address(), url("/next"));
    EXPECT_EQ(opener_.opened(), QList<QUrl>{QUrl("qodl://pack/7")});
    // Passed to `navigate` directly instead of being clicked in a page. Each must report a failed
    // load and leave the address as it was.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:document.title='x'", "data:text/html,<p>x</p>"}) {
        EXPECT_FALSE(load(QString::fromLatin1(refused))) << refused;
        EXPECT_EQ(browser_.address(), url("/next")) << refused;
    }
    // Had the javascript: address run in the page, the title would now be "x", although the
    // address would not have changed.
    EXPECT_EQ(view->title(), "next");
    EXPECT_EQ(opener_.opened().size(), 1);
}

TEST_F(WebBrowserTest, TheViewKeepsTheFullSizeWhenResizedWhileHidden) {
    const auto* view = browser_.findChild<QWebEngineView*>();
    browser_.hide();
    browser_.set_unit_size(2000, 1600);
    browser_.show();
    // Qt lays out a hidden widget's children only when it is shown again, hence the wait.
    EXPECT_TRUE(testing_support::wait_for([&] { return view->size() == browser_.size(); }));
    EXPECT_EQ(view->pos(), QPoint(0, 0));
}

// What a page could put into the bridge's one method: only a left click of
// a page of the site, while the view shows one, counts.
TEST_F(WebBrowserTest, ClicksAreReportedOnlyFromThePagesOfTheSiteAskedFor) {
    // Without a site asked for, the page has no bridge at all.
    EXPECT_EQ(browser_.findChild<QObject*>("page click bridge"), nullptr);
    browser_.report_clicks_from(QUrl(url("/")));
    QObject* bridge = browser_.findChild<QObject*>("page click bridge");
    ASSERT_NE(bridge, nullptr);
    std::vector<platform::PageClick> clicks;
    QObject::connect(&browser_, &platform::WebBrowser::clicked,
                     [&](const platform::PageClick& click) { clicks.push_back(click); });
    const QString port = QString::number(server_.port());
    // The report that counts; the rows below each change one entry of it, so a refusal can be
    // traced to that entry.
    const QVariantMap good = {
        {"kind", "click"},
        {"address", url("/links")},
        {"selection", "None"},
        {"pointer", QVariantList{QVariantMap{
                        {"tag", "SPAN"}, {"attributes", QVariantMap{{"STYPE", "soundopen"}}}}}}};
    const auto with = [&](const QString& key, const QVariant& value) {
        QVariantMap changed = good;
        changed.insert(key, value);
        return changed;
    };
    // Calls the bridge's method by name, as a page's message would. The call runs directly in this
    // thread, so `clicks` is complete when it returns; two signals for one report would fail as
    // well.
    const auto reported = [&](const QVariantMap& report) {
        clicks.clear();
        QMetaObject::invokeMethod(bridge, "report", Q_ARG(QVariantMap, report));
        return clicks.size() == 1;
    };
    // The report's own address is right, but the view shows no page yet, and both must belong to
    // the site.
    EXPECT_FALSE(reported(good)) << "before the view shows a page of the site";
    ASSERT_TRUE(load(url("/links")));
    // Scheme, host and port must all match. "localhost" is refused although it names the same
    // machine, because hosts are compared as written.
    const struct {
        const char* name;
        QVariantMap report;
        bool counts;
    } rows[] = {
        {"a page of the site", good, true},
        {"a frame of the site", with("address", url("/next")), true},
        {"another port", with("address", "http://127.0.0.1:1/links"), false},
        {"another host", with("address", "http://localhost:" + port + "/links"), false},
        {"another scheme", with("address", "https://127.0.0.1:" + port + "/links"), false},
        {"no address", with("address", QVariant()), false},
        {"a right press", with("kind", "right"), false},
        {"another selection", with("selection", "Range"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(reported(row.report), row.counts);
    }
    ASSERT_TRUE(reported(good));
    // Tag and attribute names arrive in upper case and are read in lower case; the attribute's
    // value stays as sent.
    EXPECT_EQ(clicks.front().under_pointer(),
              (platform::PageElement{"span", {{"stype", "soundopen"}}}));

    // The new site replaces the old one. The bridge found above stays in use, but neither the
    // report's address nor the page shown matches any more.
    browser_.report_clicks_from(QUrl("http://localhost:" + port + "/"));
    EXPECT_FALSE(reported(good)) << "a site asked for before";
}

} // namespace
