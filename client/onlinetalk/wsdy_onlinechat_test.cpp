/*
 * Drives a real talk window with its timers ticked by hand, so that a test can stop a slide at a
 * chosen tick and look at it. The fixture opens the window and a second one that takes the
 * activation, which is what starts the docking. The tests then follow the round out and back, its
 * refusals and a change of direction halfway. Two more check the page address against a local
 * server and the layout after a resize.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/app/user_services.h"
#include "client/onlinetalk/wsdy_onlinechat.h"
#include "platform/core/timing.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/local_http_server.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"
#include "platform/widgets/units.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OnlineTalkTest : public AppFolderTest {
  protected:
    // Timers are switched to manual before the window and its timers are made; the value returned
    // is kept for the destructor to put back.
    OnlineTalkTest() : by_hand(platform::set_timings_by_hand(true)) {
        window = window_open<wsdy_onlinechat>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    ~OnlineTalkTest() override {
        // The window goes first, while its timers are still ticked by hand.
        delete window;
        platform::set_timings_by_hand(by_hand);
    }

    // Another window takes the activation from the talk window.
    void deactivate() {
        // The window must hold the activation before it can lose it, since docking starts from the
        // change. Both waits are needed because the window system answers later.
        window->activateWindow();
        EXPECT_TRUE(testing_support::wait_for([&] { return window->isActiveWindow(); }));
        other.show();
        other.activateWindow();
        EXPECT_TRUE(testing_support::wait_for([&] { return !window->isActiveWindow(); }));
    }
    // Puts the window's top at y units and takes activation from it.
    void deactivate_at(int y) {
        window->move(window->x(), units_to_pixels(y, vertical_units_to_pixels));
        deactivate();
    }
    // Ticks the slide until it ends; the number of ticks.
    int slide_to_end() {
        int ticks = 0;
        // The limit ends the loop if the slide never stops.
        for (; window->timing_1->running() && ticks < 1000; ++ticks)
            window->timing_1->tick();
        return ticks;
    }
    // A move over the window's surface in its bottom strip, ypos units
    // above the bottom.
    void move_over_window(int ypos) {
        const int from_top = unit_geometry(*window).height - ypos;
        QTest::mouseMove(window, QPoint(window->width() / 2,
                                        units_to_pixels(from_top, vertical_units_to_pixels)));
    }

    bool by_hand;
    QWidget other;
    // Becomes null if the window is destroyed earlier, which makes the delete in the destructor
    // harmless.
    QPointer<wsdy_onlinechat> window;
};

TEST_F(OnlineTalkTest, TheTalkPageCarriesTheUserAndTheLessonEncoded) {
    testing_http::LocalHttpServer service;
    service.routes().Get("/chat/Default.aspx",
                         [](const httplib::Request&, httplib::Response& reply) {
                             reply.set_content("<title>talk</title>", "text/html");
                         });
    service.start();
    g_webhttpaddr = QString::fromStdString(service.url("/"));
    platform::set_service_site(QUrl(g_webhttpaddr));
    // The values hold a space, "&", "#" and "=", which would split or cut the query if they went
    // in unencoded.
    setcuruserinfo("u 7&x", "ENC#1&Type=admin", "", "");
    EXPECT_EQ(window->setlessondir("/lessons/a/", "L 1&Kind=2"), 1);
    EXPECT_EQ(window->ole_2->address(),
              g_webhttpaddr + "chat/Default.aspx?UserName=u%207%26x&PassWord=ENC%231%26Type%3Dadmin"
                              "&LessonID=L%201%26Kind%3D2");
    // The address is set at once, but the request reaches the server later.
    ASSERT_TRUE(testing_support::wait_for([&] { return !service.requests().empty(); },
                                          testing_support::page_wait_ms));
    const testing_http::RecordedRequest request = service.requests().front();
    EXPECT_EQ(request.param("UserName"), "u 7&x");
    EXPECT_EQ(request.param("PassWord"), "ENC#1&Type=admin");
    EXPECT_EQ(request.param("LessonID"), "L 1&Kind=2");
    // A fourth parameter would mean that an "&" inside a value had started a field of its own.
    EXPECT_EQ(request.params.size(), 3u);

    window->setlessondir("/lessons/a/", "");
    EXPECT_TRUE(window->ole_2->address().endsWith("&LessonID="));
}

// 396 units is the last whole pixel above 400.
TEST_F(OnlineTalkTest, OnlyAWindowNearTheTopDocksWhenItLosesActivation) {
    // 400 units are exactly 100 pixels and read back as 400, which is not less than the docking
    // depth.
    deactivate_at(400);
    EXPECT_FALSE(window->m_ishide);
    EXPECT_FALSE(window->timing_1->running());
    deactivate_at(396);
    EXPECT_TRUE(window->m_ishide);
    EXPECT_TRUE(window->timing_1->running());
    EXPECT_DOUBLE_EQ(window->timing_1->interval(), 0.01);
    EXPECT_EQ(window->m_y, 396);
}

// The whole round: out of sight, a second request and pointer moves change
// nothing while it slides, the pointer on the strip calls it back.
TEST_F(OnlineTalkTest, ADockedWindowSlidesOutOfSightAndThePointerCallsItBack) {
    deactivate_at(100);
    const int height = window->window_height();
    // One step of 80 takes the top from 100 to 20.
    window->timing_1->tick();
    EXPECT_EQ(window->window_y(), 20);
    // The slide is still running, so neither this move nor the request after it may turn it round
    // or replace the resting place of 100.
    move_over_window(40);
    EXPECT_EQ(window->of_hide(true), 0);
    EXPECT_EQ(window->m_y, 100);
    slide_to_end();
    EXPECT_EQ(window->window_y(), 10 - height);
    EXPECT_TRUE(window->m_ishide);
    EXPECT_TRUE(window->timing_pointer->running());

    // Refused at rest as well, because the window already lies that way.
    EXPECT_EQ(window->of_hide(true), 0);
    // The last pixel row of the frame belongs to the strip left on the screen.
    QCursor::setPos(window->frameGeometry().center().x(), window->frameGeometry().bottom());
    window->timing_pointer->tick();
    EXPECT_FALSE(window->m_ishide);
    EXPECT_FALSE(window->timing_pointer->running());
    slide_to_end();
    EXPECT_EQ(window->window_y(), 100);
    EXPECT_FALSE(window->timing_1->running());
    EXPECT_EQ(window->of_hide(false), 0);
}

TEST_F(OnlineTalkTest, AMoveOverTheSurfaceCallsItBackOnlyOnceItStopped) {
    deactivate_at(0);
    window->timing_1->tick();
    // The window is at -80 and still moving, so the move is ignored; the same move after the slide
    // has ended calls it back.
    move_over_window(40);
    EXPECT_TRUE(window->m_ishide);
    slide_to_end();
    move_over_window(40);
    EXPECT_FALSE(window->m_ishide);
    EXPECT_TRUE(window->timing_1->running());
}

// Losing activation on the way back makes the place it had reached the new
// resting place.
TEST_F(OnlineTalkTest, ADeactivationOnTheWayBackRestsTheWindowThere) {
    deactivate_at(200);
    slide_to_end();
    window->of_hide(false);
    // Ten steps of 50 from 10 - height reach 510 - height, still short of the old resting place at
    // 200.
    for (int tick = 0; tick < 10; ++tick)
        window->timing_1->tick();
    QCoreApplication::processEvents();
    const int reached = window->window_y();
    // The window is on its way back, so m_ishide is already false and the request to hide is
    // accepted, with m_y taken from the place reached.
    deactivate();
    EXPECT_EQ(window->m_y, reached);
    slide_to_end();
    window->of_hide(false);
    slide_to_end();
    EXPECT_EQ(window->window_y(), reached);
}

TEST_F(OnlineTalkTest, ThePageFillsTheWindowBarTheMarginsAndTheBottomStrip) {
    window->resize(800, 600);
    const UnitRect client = unit_geometry(*window);
    const UnitRect page = unit_geometry(*window->ole_2);
    EXPECT_EQ(page.x, 37);
    EXPECT_EQ(page.y, 48);
    EXPECT_NEAR(page.width, client.width - 37 - 25, 5);
    // Four units are one pixel, the most that rounding may take here.
    EXPECT_NEAR(page.height, client.height - 48 - 80, 4);
    // Ten pixels are 40 units, less than the margins, so the page shrinks to nothing.
    window->resize(10, 10);
    EXPECT_EQ(window->ole_2->width(), 0);
    EXPECT_EQ(window->ole_2->height(), 0);
}

} // namespace
