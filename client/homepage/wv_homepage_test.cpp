/*
 * Drives the real window with real input against a local server and checks what its clicks ask of
 * the study window. The fixture installs calls that write to calls_, and names the server as the
 * service's site before a window opens. reports_ counts the clicks the browser reports, including
 * those that ask for nothing, which tells an ignored click from one that has not arrived yet. A
 * second server plays a foreign host, and let_go_ holds back a picture to keep a page loading.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/controls/control_picbutton.h"
#include "client/homepage/homepage_study.h"
#include "client/homepage/wv_homepage.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/testing/local_http_server.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"

#include <QTest>
#include <QWebEngineView>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using testing_support::page_wait_ms;

// The home page: words marked in every way the service writes them, a
// picture, plain text and a frame of the same site.
const char* const home_page = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<title>home</title></head><body style="margin: 0; font-size: 20px">
<p><span id="capitals" stype="SoundOpen" chinese="你好">读你好</span></p>
<p><span id="blank" stype="soundopen " chinese="空格">空格空格</span></p>
<p><span id="flash" stype="flashopen" chinese="朋友">动画朋友</span></p>
<p><span id="outer" stype="flashopen" chinese="外面">外面<b id="nested">里面里面</b></span></p>
<p><span id="bare" stype="FLASHOPEN">没有没有</span></p>
<p id="plain">平常的字</p>
<img id="picture" stype="soundopen" chinese="图片" width="40" height="40"
 src="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==">
<iframe name="side" src="/frame" width="300" height="60"></iframe>
</body></html>)";

const char* const frame_page = R"(<!DOCTYPE html><html><head><meta charset="utf-8"></head>
<body style="margin: 0"><span id="framed" stype="soundopen" chinese="框架">框架框架</span>
</body></html>)";

// A page whose picture comes only when the test lets it.
const char* const slow_page = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<title>slow</title></head><body style="margin: 0; font-size: 20px">
<p><span id="capitals" stype="soundopen" chinese="慢">慢慢慢</span></p>
<img src="/late.png"></body></html>)";

// The handler keeps the pointer, not a copy of the text, so the page must outlive the server; the
// callers pass string constants.
void serve(testing_http::LocalHttpServer& server, const char* path, const char* page) {
    server.routes().Get(path, [page](const httplib::Request&, httplib::Response& reply) {
        reply.set_content(page, "text/html; charset=utf-8");
    });
}

class HomePageTest : public AppFolderTest {
  protected:
    // The swap returns the former calls straight into previous_. The recording lambdas capture
    // this fixture, so they must not stay installed after it is gone.
    HomePageTest()
        : previous_(set_homepage_study_calls(
              {.of_readtxt = [this](const QString& txt) { calls_ << "read " + txt; },
               .of_movie = [this](const QString& txt) { calls_ << "movie " + txt; }})) {
        serve(service_, "/", home_page);
        serve(service_, "/frame", frame_page);
        serve(service_, "/slow", slow_page);
        // Runs on a thread of the server, hence the atomic flag. It also gives up when the server
        // is stopping, so that a test that failed early does not leave it waiting for ever.
        service_.routes().Get("/late.png", [this](const httplib::Request&, httplib::Response&) {
            while (!let_go_ && !service_.stopping())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        service_.start();
        elsewhere_.start();
        // The window reads this address when it opens, so it must name the local server before
        // open() is called.
        g_webhttpaddr = QString::fromStdString(service_.url("/"));
        platform::set_service_site(QUrl(g_webhttpaddr));
    }
    ~HomePageTest() override {
        // The held picture is released first. The window goes while the recording calls still
        // stand, and then the former ones return. After a close window_ may be null, and deleting
        // null does nothing.
        let_go_ = true;
        delete window_;
        set_homepage_study_calls(std::move(previous_));
    }

    // Opens the window and waits for the site's home page.
    void open() {
        window_ = window_open<wv_homepage>();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        // The window connected its own handler in its constructor, and Qt runs slots in the order
        // they were connected. Once reports_ has risen, calls_ therefore already holds what the
        // click asked for.
        QObject::connect(window_->ole_1, &platform::WebBrowser::clicked, [this] { ++reports_; });
        ASSERT_TRUE(
            testing_support::wait_for([&] { return window_->m_isdocreadfinished; }, page_wait_ms));
    }
    QWebEngineView& view() { return *window_->ole_1->view(); }
    // Waits for the report of what `act` did to the page.
    void reported(const std::function<void()>& act) {
        // Read before acting, because the report may arrive while act() is still running.
        const int before = reports_;
        act();
        EXPECT_TRUE(testing_support::wait_for([&] { return reports_ > before; }, page_wait_ms));
    }
    void click(const char* id) {
        reported([&] { testing_support::click_page_element(view(), id); });
    }

    testing_http::LocalHttpServer service_;
    testing_http::LocalHttpServer elsewhere_{"127.0.0.2"};
    std::atomic<bool> let_go_{false};
    QStringList calls_;
    int reports_ = 0;
    homepage_study_calls previous_;
    QPointer<wv_homepage> window_;
};

// Each row is one real click or drag and what the study window is asked.
TEST_F(HomePageTest, AClickOnAMarkedWordAsksTheStudyWindowForItsAction) {
    open();
    // A null call means that nothing may be asked, though the click must still be reported. "movie
    // " with nothing after it is the empty text passed on for a missing "chinese".
    const struct {
        const char* name;
        std::function<void()> act;
        const char* call;
    } rows[] = {
        {"a sound word in capitals", [&] { click("capitals"); }, "read 你好"},
        {"a trailing blank", [&] { click("blank"); }, nullptr},
        {"an animated word", [&] { click("flash"); }, "movie 朋友"},
        {"a plain element inside a marked one", [&] { click("nested"); }, nullptr},
        {"a marked word without its text", [&] { click("bare"); }, "movie "},
        {"plain text", [&] { click("plain"); }, nullptr},
        {"a marked picture", [&] { click("picture"); }, "read 图片"},
        {"a selection over a sound word",
         [&] {
             // The drag selects the shown text 读你好, which is animated; a plain click on the same
             // word reads its "chinese", 你好, aloud.
             reported([&] { testing_support::drag_over_page(view(), "capitals", "capitals"); });
         },
         "movie 读你好"},
        {"a sound word in a frame of the site", [&] { click("framed"); }, "read 框架"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one window, so the record of the row before must go first.
        calls_.clear();
        row.act();
        EXPECT_EQ(calls_, row.call ? QStringList{QString::fromUtf8(row.call)} : QStringList());
    }
}

TEST_F(HomePageTest, AClickBeforeThePageHasCompletedDoesNothing) {
    open();
    window_->gotourl(QString::fromStdString(service_.url("/slow")));
    // Input reaches the page once it has painted, while its picture still
    // loads; the title comes before that.
    ASSERT_TRUE(testing_support::wait_for(
        [&] {
            // The title tells this page from the home page, whose own paint entry would also
            // satisfy the second condition.
            return view().title() == "slow" &&
                   testing_support::evaluate_in_page(
                       view(), "performance.getEntriesByName('first-contentful-paint').length")
                           .toInt() > 0;
        },
        page_wait_ms));
    // click() waits for the report, so the empty record below means that the click arrived and was
    // dropped, not that it is late.
    click("capitals");
    EXPECT_TRUE(calls_.isEmpty());
    EXPECT_FALSE(window_->m_isdocreadfinished);
    // With the picture's request answered the load can end, and the same word then asks for its
    // action.
    let_go_ = true;
    ASSERT_TRUE(
        testing_support::wait_for([&] { return window_->m_isdocreadfinished; }, page_wait_ms));
    click("capitals");
    EXPECT_EQ(calls_, QStringList{QString::fromUtf8("read 慢")});
}

// The web engine reaches no host but the service's.
TEST_F(HomePageTest, APageOfAnotherHostIsNotEvenRequested) {
    open();
    window_->gotourl(QString::fromStdString(elsewhere_.url("/")));
    ASSERT_TRUE(
        testing_support::wait_for([&] { return window_->m_isdocreadfinished; }, page_wait_ms));
    // The flag rises for the refused page as well, so the proof is that the other server saw no
    // request.
    EXPECT_TRUE(elsewhere_.requests().empty());
    window_->gotourl(g_webhttpaddr);
    // The refused page's own end may still come after the next address was
    // asked for, so the wait is for the home page itself.
    ASSERT_TRUE(testing_support::wait_for(
        [&] {
            return window_->m_isdocreadfinished && view().title() == "home" &&
                   testing_support::evaluate_in_page(view(), "document.readyState") == "complete";
        },
        page_wait_ms));
    click("flash");
    EXPECT_EQ(calls_, QStringList{QString::fromUtf8("movie 朋友")});
    EXPECT_EQ(reports_, 1);
}

TEST_F(HomePageTest, TheButtonsAndTheTopBandMaximiseRestoreAndCloseAndTheNextOpeningStartsAfresh) {
    open();
    EXPECT_EQ(unit_geometry(*window_).width, 2798);
    // Leaves the home address, so that the last check shows a new opening going back to it.
    window_->gotourl(QString::fromStdString(service_.url("/frame")));
    QTest::mouseClick(window_->p_max, Qt::LeftButton, {}, window_->p_max->rect().center());
    EXPECT_TRUE(window_->isMaximized());
    QTest::mouseDClick(window_, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_FALSE(window_->isMaximized());
    QTest::mouseClick(window_->p_close, Qt::LeftButton, {}, window_->p_close->rect().center());
    // The pointer turns null once the closed window is destroyed. Waiting for that makes the next
    // open() create a new window instead of raising the old one.
    ASSERT_TRUE(testing_support::wait_for([&] { return window_.isNull(); }));
    open();
    EXPECT_EQ(window_->ole_1->address(), g_webhttpaddr);
}

} // namespace
