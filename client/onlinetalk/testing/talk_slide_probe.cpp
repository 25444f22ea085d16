// Docks the online talk window on the X display in $DISPLAY, with the
// system's own timers and pointer: the window, 25 pixels from the top,
// loses the activation to another window and slides out of sight, then the
// pointer put on the strip left on the screen brings it back. Prints
// "out <top> <height>" once it is out of sight and "back <top>" once it is
// back, in pixels, or what did not happen; 0 when both happened. With a
// site address as its argument it first shows that site's talk page of
// lesson 100101 and holds each state for two seconds, to be watched.
#include "client/app/globals.h"
#include "client/onlinetalk/wsdy_onlinechat.h"
#include "platform/core/timing.h"
#include "platform/testing/event_wait.h"
#include "platform/web/service_site.h"
#include "platform/web/web_browser.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <cstdio>

namespace {

constexpr int wait_ms = 20000;

bool stopped(const wsdy_onlinechat& talk, bool hidden) {
    return talk.m_ishide == hidden && !talk.timing_1->running();
}

// Lets a watcher see the state the window is in.
void hold(bool watched) {
    if (watched)
        QTest::qWait(2000);
}

} // namespace

int main(int argc, char** argv) {
    platform::prepare_web_engine();
    QApplication app(argc, argv);
    const bool watched = argc > 1;
    wsdy_onlinechat* talk = window_open<wsdy_onlinechat>();
    if (watched) {
        g_webhttpaddr = QString::fromLocal8Bit(argv[1]);
        platform::set_service_site(QUrl(g_webhttpaddr));
        talk->setlessondir(QString(), QStringLiteral("100101"));
    }
    talk->move(talk->x(), 25);
    if (!QTest::qWaitForWindowExposed(talk, wait_ms)) {
        std::puts("never shown");
        return 1;
    }
    talk->activateWindow();
    if (!testing_support::wait_for([&] { return talk->isActiveWindow() && talk->y() == 25; },
                                   wait_ms)) {
        std::printf("never active at 25: %d %d\n", int(talk->isActiveWindow()), talk->y());
        return 1;
    }
    hold(watched);
    QWidget other;
    other.setGeometry(700, 600, 200, 100);
    other.show();
    other.activateWindow();
    if (!testing_support::wait_for([&] { return stopped(*talk, true); }, wait_ms)) {
        std::puts("never out of sight");
        return 1;
    }
    const QRect out = talk->frameGeometry();
    std::printf("out %d %d\n", out.y(), out.height());
    hold(watched);
    QCursor::setPos(out.center().x(), out.bottom());
    if (!testing_support::wait_for([&] { return stopped(*talk, false); }, wait_ms)) {
        std::puts("never back");
        return 1;
    }
    std::printf("back %d\n", talk->frameGeometry().y());
    std::fflush(stdout);
    hold(watched);
    return 0;
}
