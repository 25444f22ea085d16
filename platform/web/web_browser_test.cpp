#include "platform/web/web_browser.h"

#include "platform/web/network_gate.h"
#include "platform/web/service_site.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/gate_flood.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/picture_page.h"
#include "platform/testing/recording_opener.h"
#include "platform/testing/test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Links of the service's page, each a row of its own, and a frame of another
// site below them where one is asked for.
const char* const links_page = R"(<!DOCTYPE html><html><head><style>
body { margin: 0 } a { display: block; height: 24px } iframe { border: 0; height: 40px }
</style></head><body>
<a id="blank" href="/elsewhere" target="_blank">new window</a>
<a id="download" href="/lesson.zip">download</a>
<a id="save" href="/lesson.zip" download>save</a>
<a id="pack" href="qodl://pack/7">lesson pack</a>
<a id="file" href="file:///etc/passwd">a local file</a>
<a id="next" href="/next">next page</a>
%FRAME%
<script>%SCRIPT%</script>
</body></html>)";

// A page of another site whose first link fills its frame.
const char* const foreign_frame = R"(<!DOCTYPE html><html><body style="margin: 0">
<a id="pack" href="qodl://pack/foreign" style="display: block; height: 100vh">pack</a>
<a id="blank" href="/foreign-window" target="_blank">window</a>
<a id="save" href="/foreign.zip" download>save</a>
<script>%SCRIPT%</script>
</body></html>)";

// The text with its marks replaced.
std::string filled(std::string text, const std::string& script, const std::string& frame) {
    for (const auto& [mark, put] :
         {std::pair{std::string("%FRAME%"), frame}, std::pair{std::string("%SCRIPT%"), script}})
        if (const auto at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), put);
    return text;
}

// The service's pages on 127.0.0.1, and another site beside it (another
// port) whose pages the service's page may frame. The page's script, and
// its frame's, come in the query.
class WebBrowserTest : public testing::Test {
  protected:
    void SetUp() override {
        server_.routes().Get("/links", [this](const httplib::Request& request,
                                              httplib::Response& reply) {
            const std::string frame =
                request.has_param("frame")
                    ? "<iframe id=\"frame\" src=\"" + foreign_.url("/frame?script=") +
                          httplib::detail::encode_query_param(request.get_param_value("frame")) +
                          "\"></iframe>"
                    : "";
            reply.set_content(filled(links_page, request.get_param_value("script"), frame),
                              "text/html");
        });
        server_.routes().Get("/next", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("<title>next</title>", "text/html");
        });
        foreign_.routes().Get(
            "/frame", [](const httplib::Request& request, httplib::Response& reply) {
                reply.set_content(filled(foreign_frame, request.get_param_value("script"), ""),
                                  "text/html");
            });
        for (auto* server : {&server_, &foreign_}) {
            server->routes().Get(
                R"(/(lesson|foreign)\.zip)", [](const httplib::Request&, httplib::Response& reply) {
                    reply.set_header("Content-Disposition", "attachment; filename=lesson.zip");
                    reply.set_content("PK", "application/zip");
                });
            server->start();
        }
        platform::set_service_site(QUrl(url("/")));
        browser_.resize(400, 300);
        browser_.show();
        browser_.trust_clicks_from(QUrl(url("/")));
    }

    QString url(const std::string& path) const { return QString::fromStdString(server_.url(path)); }

    bool served(const std::string& path) const {
        for (const auto& request : server_.requests())
            if (request.path == path)
                return true;
        return false;
    }

    // Navigates and waits for a load that ends as `ok`: a navigation the
    // page before asked for, and the view refused, may end meanwhile.
    bool load(const QString& address, bool ok = true) {
        bool finished = false;
        const auto connection = QObject::connect(&browser_, &platform::WebBrowser::load_finished,
                                                 [&](bool loaded) { finished |= loaded == ok; });
        browser_.navigate(address);
        const bool came =
            testing_support::wait_for([&] { return finished; }, testing_support::page_wait_ms);
        QObject::disconnect(connection);
        return came;
    }

    QWebEngineView& view() { return *browser_.view(); }

    // The learner's own click, with the mouse.
    void click(const char* id) { testing_support::click_page_element(view(), QLatin1String(id)); }

    // Clicks and waits for the desktop to get one more address.
    bool hand_over_by_click(const char* id) {
        const qsizetype before = opener_.opened().size();
        click(id);
        return testing_support::wait_for([&] { return opener_.opened().size() > before; },
                                         testing_support::page_wait_ms);
    }

    // Clicks the service's pack link: the desktop gets it, and the view
    // refuses the navigation the click starts as well.
    bool hand_over_pack_by_click() {
        bool refused = false;
        const auto connection = QObject::connect(&browser_, &platform::WebBrowser::load_finished,
                                                 [&](bool ok) { refused |= !ok; });
        const bool handed =
            hand_over_by_click("pack") &&
            testing_support::wait_for([&] { return refused; }, testing_support::page_wait_ms);
        QObject::disconnect(connection);
        return handed;
    }

    bool title_is(const QString& title) {
        return testing_support::wait_for([&] { return view().title() == title; },
                                         testing_support::page_wait_ms);
    }

    testing_http::LocalHttpServer server_;
    testing_http::LocalHttpServer foreign_;
    testing_support::RecordingOpener opener_;
    platform::WebBrowser browser_;
};

TEST_F(WebBrowserTest, LoadsAPageFromTheServiceWithNothingOfTheHost) {
    EXPECT_TRUE(browser_.address().isEmpty());
    ASSERT_TRUE(load(url("/links")));
    EXPECT_TRUE(served("/links"));
    EXPECT_EQ(browser_.address(), url("/links"));
    QString host;
    view().page()->runJavaScript(QStringLiteral("typeof qt"),
                                 [&](const QVariant& type) { host = type.toString(); });
    ASSERT_TRUE(
        testing_support::wait_for([&] { return !host.isEmpty(); }, testing_support::page_wait_ms));
    EXPECT_EQ(host, "undefined");
}

TEST_F(WebBrowserTest, LinksTheLearnerClicksOnTheServicesPageReachTheDesktop) {
    ASSERT_TRUE(load(url("/links")));
    ASSERT_TRUE(hand_over_by_click("pack"));
    ASSERT_TRUE(hand_over_by_click("blank"));
    ASSERT_TRUE(hand_over_by_click("download"));
    ASSERT_TRUE(hand_over_by_click("save"));
    EXPECT_EQ(opener_.opened(), (QList<QUrl>{QUrl("qodl://pack/7"), QUrl(url("/elsewhere")),
                                             QUrl(url("/lesson.zip")), QUrl(url("/lesson.zip"))}));
    EXPECT_EQ(browser_.address(), url("/links"));
    EXPECT_FALSE(served("/elsewhere"));

    click("file");
    click("next");
    ASSERT_TRUE(title_is("next"));
    EXPECT_EQ(browser_.address(), url("/next"));
    EXPECT_EQ(opener_.opened().size(), 4);
}

TEST_F(WebBrowserTest, OtherSchemesAreRefused) {
    ASSERT_TRUE(load(url("/next")));
    for (const char* refused : {"file:///etc/passwd", "javascript:document.title='x'",
                                "data:text/html,<p>x</p>", "qodl://pack/7"}) {
        EXPECT_TRUE(load(QString::fromLatin1(refused), false)) << refused;
        EXPECT_EQ(browser_.address(), url("/next")) << refused;
    }
    EXPECT_EQ(view().title(), "next");
    EXPECT_TRUE(opener_.opened().empty());
}

// Each page tries to reach the desktop without the learner and then says it
// is done; the learner's click on the pack link after that is all that
// arrives.
TEST_F(WebBrowserTest, NothingReachesTheDesktopWithoutTheLearnersClick) {
    const auto later = [](const std::string& script) {
        return "setTimeout(function () { " + script + " }, 10);";
    };
    const auto click_on = [&](const std::string& id) {
        return later("document.getElementById('" + id + "').click();");
    };
    const struct {
        const char* name;
        std::string script;
    } rows[] = {
        {"a timer moving the page to a download link", later("location.href = 'qodl://pack/x';")},
        {"a timer opening a window", later("window.open('/opened');")},
        {"a script clicking a link to a new window", click_on("blank")},
        {"a script clicking a download link", click_on("pack")},
        {"a script clicking a link to save", click_on("save")},
    };
    int pages = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        opener_.clear();
        // The page is done a while after its attack.
        const std::string done = "done " + std::to_string(++pages);
        const std::string finish =
            "setTimeout(function () { document.title = '" + done + "'; }, 300);";
        // The attack starts on the loaded page, so that it cannot end the
        // load, and the title tells that the page has loaded: the engine may
        // report the load as failed when it starts while the refusal of the
        // last row's click is still under way.
        const std::string on_load =
            "addEventListener('load', function () { " + row.script + finish + " });";
        const std::string query = "/links?script=" + httplib::detail::encode_query_param(on_load);
        browser_.navigate(url(query));
        ASSERT_TRUE(title_is(QString::fromStdString(done)));
        ASSERT_TRUE(hand_over_pack_by_click());
        EXPECT_EQ(opener_.opened(), QList<QUrl>{QUrl("qodl://pack/7")});
        EXPECT_FALSE(served("/opened"));
    }
}

// Enter on a link that the page focused is the keyboard's click, not the
// learner's choice of the link: it hands nothing over, also where the page
// keeps itself from following the link.
TEST_F(WebBrowserTest, EnterOnALinkThePageFocusedHandsNothingOver) {
    const std::string focus =
        "addEventListener('load', function () {"
        "  document.getElementById('pack').focus(); document.title = 'ready'; });"
        "addEventListener('click', function (event) {"
        "  event.preventDefault(); document.title = 'clicked'; });";
    browser_.navigate(url("/links?script=" + httplib::detail::encode_query_param(focus)));
    ASSERT_TRUE(title_is("ready"));
    browser_.activateWindow();
    view().setFocus();
    bool focused = false;
    ASSERT_TRUE(testing_support::wait_for([&] {
        view().page()->runJavaScript(QStringLiteral("document.hasFocus()"),
                                     [&](const QVariant& has) { focused = has.toBool(); });
        return focused;
    }));
    testing_support::wait_for_first_paint(view());
    QTest::keyClick(view().focusProxy(), Qt::Key_Return);
    ASSERT_TRUE(title_is("clicked"));
    EXPECT_FALSE(testing_support::wait_for([&] { return !opener_.opened().empty(); }, 500));
    ASSERT_TRUE(hand_over_by_click("pack"));
    EXPECT_EQ(opener_.opened(), QList<QUrl>{QUrl("qodl://pack/7")});
}

// The service's pages reach its host and port and nothing else, on this
// machine or another: a frame of another site is not even requested, so its
// links never meet the learner's click.
TEST_F(WebBrowserTest, APageOfTheServiceReachesNoOtherServer) {
    testing_http::LocalHttpServer far("127.0.0.2");
    far.routes().Get(".*", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_content("{}", "application/json");
    });
    far.start();
    ASSERT_TRUE(load(url("/links?frame=")));
    QString result;
    view().page()->runJavaScript(
        QStringLiteral(
            "Promise.all(['%1', '%2'].map(function (server) {"
            "  new WebSocket(server.replace('http', 'ws') + 'socket');"
            "  return fetch(server + 'fetch', {mode: 'no-cors'})"
            "    .then(function () { return 'fetched'; }, function () { return 'failed'; });"
            "})).then(function (all) { document.title = all.join(' '); });")
            .arg(QString::fromStdString(foreign_.url("/")), QString::fromStdString(far.url("/"))));
    EXPECT_TRUE(title_is("failed failed")) << view().title().toStdString();
    EXPECT_TRUE(foreign_.requests().empty());
    EXPECT_TRUE(far.requests().empty());
    ASSERT_TRUE(hand_over_pack_by_click());
    EXPECT_EQ(opener_.opened(), QList<QUrl>{QUrl("qodl://pack/7")});
}

TEST_F(WebBrowserTest, TheViewKeepsTheFullSizeWhenResizedWhileHidden) {
    const auto* view = browser_.view();
    browser_.hide();
    browser_.set_unit_size(2000, 1600);
    browser_.show();
    EXPECT_TRUE(testing_support::wait_for([&] { return view->size() == browser_.size(); }));
    EXPECT_EQ(view->pos(), QPoint(0, 0));
}

// What a page could put into the bridge's one method: only a left click of
// a page of the site, while the view shows one, counts, and so does its
// link.
TEST_F(WebBrowserTest, ClicksCountOnlyFromThePagesOfTheSiteTrusted) {
    view(); // the engine's view, and the bridge with it, come at the first use
    QObject* bridge = browser_.findChild<QObject*>("page click bridge");
    ASSERT_NE(bridge, nullptr);
    std::vector<platform::PageClick> clicks;
    QObject::connect(&browser_, &platform::WebBrowser::clicked,
                     [&](const platform::PageClick& click) { clicks.push_back(click); });
    const QString port = QString::number(server_.port());
    const QVariantMap good = {
        {"kind", "click"},
        {"address", url("/links")},
        {"selection", "None"},
        {"link", "qodl://pack/7"},
        {"pointer", QVariantList{QVariantMap{
                        {"tag", "SPAN"}, {"attributes", QVariantMap{{"STYPE", "soundopen"}}}}}}};
    const auto with = [&](const QString& key, const QVariant& value) {
        QVariantMap changed = good;
        changed.insert(key, value);
        return changed;
    };
    // The click and its link count both, or neither.
    const auto reported = [&](const QVariantMap& report) {
        clicks.clear();
        opener_.clear();
        QMetaObject::invokeMethod(bridge, "report", Q_ARG(QVariantMap, report));
        EXPECT_EQ(opener_.opened().size(), clicks.size());
        return clicks.size() == 1;
    };
    EXPECT_FALSE(reported(good)) << "before the view shows a page of the site";
    ASSERT_TRUE(load(url("/links")));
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
    EXPECT_EQ(clicks.front().under_pointer(),
              (platform::PageElement{"span", {{"stype", "soundopen"}}}));

    browser_.trust_clicks_from(QUrl("http://localhost:" + port + "/"));
    EXPECT_FALSE(reported(good)) << "a site trusted before";
}

// Another program holds as many relays to the service through the gate as
// the engine may open, each with a request head that never ends: the
// service's pages still load at once.
TEST_F(WebBrowserTest, AnotherProgramsHeldRelaysLeaveTheServicesPagesLoading) {
    // The engine is up, but holds no connection to the service yet.
    ASSERT_TRUE(load("about:blank"));
    const quint16 gate = testing_support::engine_gate_port();
    ASSERT_NE(gate, 0);
    const auto port = quint16(server_.port());
    const QByteArray relay = QByteArray::fromHex("050100"
                                                 "05010001"
                                                 "7f000001") +
                             char(port >> 8) + char(port & 0xff) + "GET / HTTP/1.1\r\n";
    QProcess other;
    other.start(HELD_CONNECTIONS_PROGRAM,
                {QString::number(gate), "256", QString::fromLatin1(relay.toHex())});
    ASSERT_TRUE(other.waitForReadyRead(testing_support::page_wait_ms));
    ASSERT_EQ(other.readAll(), "held\n");
    QElapsedTimer loading;
    loading.start();
    EXPECT_TRUE(load(url("/next")));
    // Well inside the time the gate gives a request head, after which the
    // held relays would go; a loaded machine takes a few seconds.
    EXPECT_LT(loading.elapsed(), platform::NetworkGateLimits{}.head_ms * 3 / 4);
    EXPECT_TRUE(title_is("next"));
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(testing_support::page_wait_ms));
}

// Another program floods the gate: with connections that close as soon as
// they have asked for the service, before the gate can tell whose they are,
// without a pause, or with idle connections, each reopened as soon as the
// gate ends it. The service's page of pictures loads every time, in the
// median within three times as long as without the flood.
TEST_F(WebBrowserTest, AnotherProgramsFloodLeavesTheServicesPagesLoading) {
#ifdef MORIVANTA_SANITIZED
    GTEST_SKIP() << "a gate slowed several times over by the sanitizers drains fewer "
                    "connections a second than the flood makes, which says nothing of its rule";
#endif
    testing_http::LocalHttpServer pictures;
    testing_http::serve_picture_page(pictures.routes());
    pictures.start();
    platform::set_service_site(QUrl(QString::fromStdString(pictures.url("/"))));
    ASSERT_TRUE(load("about:blank"));
    const quint16 gate = testing_support::engine_gate_port();
    ASSERT_NE(gate, 0);
    int round = 0;
    const auto timed_load = [&] {
        QElapsedTimer loading;
        loading.start();
        EXPECT_TRUE(
            load(QString::fromStdString(pictures.url("/page?round=" + std::to_string(++round)))));
        return loading.elapsed();
    };
    // Three loads in a row, since one alone varies by half on a busy
    // machine.
    const auto median_load = [&] {
        std::array<qint64, 3> took{timed_load(), timed_load(), timed_load()};
        std::sort(took.begin(), took.end());
        return took[1];
    };
    const QString asked = testing_support::relay_request_in_hex(quint16(pictures.port()));
    const std::vector<testing_support::GateFlood> rows =
        testing_support::gate_floods(HELD_CONNECTIONS_PROGRAM, CONNECTION_FLOOD_PROGRAM);
    // The first load also starts what the engine starts once.
    const qint64 alone = median_load();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QProcess other;
        ASSERT_TRUE(testing_support::start_gate_flood(other, row, gate, asked, {},
                                                      testing_support::page_wait_ms));
        const qint64 flooded = median_load();
        other.closeWriteChannel();
        EXPECT_TRUE(other.waitForFinished(testing_support::page_wait_ms));
        std::cout << "A page of 50 pictures loaded in a median " << alone << " ms alone and "
                  << flooded << " ms beside " << row.name << " ("
                  << other.readAll().trimmed().toStdString() << " connections)\n";
        EXPECT_LT(flooded, 3 * alone);
    }
}

} // namespace
