/*
 * Checks that the browser fills its page at every size and that navigation loads a page from a
 * local HTTP server without blocking the caller. The fixture shows a real window first, because
 * the browser is refitted on resize and show events.
 */
#include "client/mainwin/control_mainwebpage.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Generous, as it bounds the whole load of a page; the wait ends as soon as the page has loaded.
constexpr int load_wait_ms = 30000;

// A page placed on a window, as the main window places its service pages.
class ControlMainwebpageTest : public testing::Test {
  protected:
    void SetUp() override {
        page_->set_unit_geometry({100, 200, 2000, 1600});
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    bool browser_fills_page() const {
        return page_->ole_1->geometry() == QRect(QPoint(0, 0), page_->size());
    }

    QWidget window_;
    // Owned by window_, which is declared first and deletes it as its child.
    control_mainwebpage* page_ = new control_mainwebpage(&window_);
};

TEST_F(ControlMainwebpageTest, ANewPageIsEmptyWithTheBrowserFillingIt) {
    EXPECT_TRUE(page_->address().isEmpty());
    EXPECT_TRUE(browser_fills_page());
}

TEST_F(ControlMainwebpageTest, GotourlReturnsAtOnceAndTheServicePageLoads) {
    testing_http::LocalHttpServer service;
    service.routes().Get("/web/messageforUser.aspx",
                         [](const httplib::Request&, httplib::Response& reply) {
                             reply.set_content("<p>messages</p>", "text/html");
                         });
    service.start();
    // The server's address is known only after start, and the site is set before the first
    // navigation.
    platform::set_service_site(QUrl(QString::fromStdString(service.url("/"))));
    bool loaded = false;
    // Connected before navigating, so the signal cannot be missed.
    QObject::connect(page_->ole_1, &platform::WebBrowser::load_finished,
                     [&](bool ok) { loaded = ok; });
    const QString address =
        QString::fromStdString(service.url("/web/messageforUser.aspx?Username=li&Type=down"));
    EXPECT_EQ(page_->gotourl(address), 1);
    // Nothing has run the event loop since gotourl, so a true here would mean that the call had
    // waited for the page.
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(testing_support::wait_for([&] { return loaded; }, load_wait_ms));
    EXPECT_EQ(page_->address(), address);
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].param("Type"), "down");
}

TEST_F(ControlMainwebpageTest, TheBrowserFillsThePageAgainWhenShownAfterAResizeWhileHidden) {
    page_->hide();
    page_->set_unit_size(3000, 2400);
    page_->show();
    EXPECT_TRUE(browser_fills_page());
    page_->hide();
    // Qt holds back the resize event of a hidden widget until it is shown, so the browser's new
    // size is waited for.
    page_->resize(500, 420);
    page_->show();
    EXPECT_TRUE(testing_support::wait_for([&] { return browser_fills_page(); }));
    EXPECT_EQ(page_->ole_1->size(), QSize(500, 420));
}

} // namespace
