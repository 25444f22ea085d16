/*
 * Runs the docking of the talk window as a small state machine over m_ishide and two timers.
 * Losing activation near the top calls of_hide(true), which notes the resting place and starts
 * timing_1; each tick moves the window through slide(). Once it is hidden, timing_pointer polls
 * for the pointer, and either that or a mouse move calls of_hide(false) for the way back. The web
 * page itself takes no part: it is loaded by setlessondir() and resized with the window.
 */
#include "client/onlinetalk/wsdy_onlinechat.h"

#include "client/app/globals.h"
#include "client/controls/skinned_window.h"
#include "client/onlinetalk/chat_slide.h"
#include "client/onlinetalk/talk_address.h"
#include "platform/core/timing.h"
#include "platform/web/web_browser.h"
#include "platform/widgets/units.h"

#include <QCursor>
#include <QEvent>
#include <algorithm>

namespace {

constexpr UnitRect designed_window{0, 0, 2757, 1616};
constexpr int page_x = 37;
constexpr int page_y = 48;
// A window whose top lies higher than this docks when it loses activation.
constexpr int docking_depth = 400;

} // namespace

wsdy_onlinechat::wsdy_onlinechat()
    : ole_2(new platform::WebBrowser(this)), timing_1(new platform::Timing(this)),
      timing_pointer(new platform::Timing(this)) {
    setObjectName(QStringLiteral("wsdy_onlinechat"));
    setWindowTitle(QStringLiteral("Online Talk"));
    ole_2->setObjectName(QStringLiteral("ole_2"));
    set_unit_geometry(*this, designed_window);
    ole_2->set_unit_geometry({page_x, page_y, 1810, 1412});
    // Replaces the page size set just above with one worked out from the window, about 2695 by
    // 1488 units for the designed 2757 by 1616.
    of_resize();
    connect(timing_1, &platform::Timing::timer, this, &wsdy_onlinechat::slide);
    connect(timing_pointer, &platform::Timing::timer, this, &wsdy_onlinechat::watch_pointer);
}

void wsdy_onlinechat::open() {
    interfacechanged();
    languagechanged();
    platform::center_on_screen(*this);
}

int wsdy_onlinechat::setlessondir(const QString& /*m_lessondir*/, const QString& m_lessonid) {
    ole_2->trust_clicks_from(QUrl(g_webhttpaddr));
    ole_2->navigate(talk_page_address(m_lessonid));
    return 1;
}

void wsdy_onlinechat::of_resize() {
    const UnitRect client = unit_geometry(*this);
    // A window smaller than the margins gives a size of zero, not a negative one: a height of 40
    // units would come to 40 - 48 - 80 = -88.
    ole_2->set_unit_geometry({page_x, page_y, std::max(client.width - page_x - 25, 0),
                              std::max(client.height - page_y - 80, 0)});
}

// Prefers the units last set while they still match the window's pixel, because a position read
// back from pixels is rounded to four units. The end at -1606 lies between two pixels, and a 50
// unit step is twelve and a half. Once something else has moved the window to another pixel, the
// pixels count.
int wsdy_onlinechat::window_y() const {
    const int pixels = frameGeometry().y();
    return units_to_pixels(m_slid_y, vertical_units_to_pixels) == pixels
               ? m_slid_y
               : pixels_to_units(pixels, vertical_pixels_to_units);
}

int wsdy_onlinechat::window_height() const {
    return pixels_to_units(frameGeometry().height(), vertical_pixels_to_units);
}

void wsdy_onlinechat::set_window_y(int y) {
    m_slid_y = y;
    // move() places the corner of the frame, the same point frameGeometry() reports, so x stays as
    // it was.
    move(frameGeometry().x(), units_to_pixels(y, vertical_units_to_pixels));
}

int wsdy_onlinechat::of_hide(bool is_h) {
    // Refusing a repeated request also protects m_y, which a second call during the slide out
    // would overwrite with a place halfway.
    if (is_h == m_ishide || !platform::windows_can_move())
        return 0;
    if (is_h) {
        m_y = window_y();
    } else {
        timing_pointer->stop();
        activateWindow();
        setFocus();
    }
    m_ishide = is_h;
    timing_1->start(0.01);
    return 1;
}

void wsdy_onlinechat::slide() {
    const chat_slide_step step = chat_slide_tick(m_ishide, window_y(), window_height(), m_y);
    set_window_y(step.y);
    if (!step.done)
        return;
    // The pointer is looked for only after the slide out has ended, so a pointer resting where the
    // window was does not call it back midway.
    timing_1->stop();
    if (m_ishide)
        timing_pointer->start(0.1);
}

// The strip left on the screen may be all frame, which raises no mouse
// event of the window's own.
void wsdy_onlinechat::watch_pointer() {
    // Both the frame and the cursor position are in screen pixels, so they compare without
    // conversion.
    if (m_ishide && !timing_1->running() && frameGeometry().contains(QCursor::pos()))
        of_hide(false);
}

void wsdy_onlinechat::mousemove(const platform::MouseMessage& message) {
    if (m_ishide && !timing_1->running()) {
        of_hide(false);
        return;
    }
    follow_corner_pointer(*this, message, m_pointer);
}

void wsdy_onlinechat::mousedown(const platform::MouseMessage& message) {
    drag_or_size(*this, message);
}

void wsdy_onlinechat::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QStringLiteral("wsdy_onlinechat.resize"), [this] { of_resize(); });
}

void wsdy_onlinechat::changeEvent(QEvent* event) {
    platform::Window::changeEvent(event);
    // Gaining activation raises the same event, so the window's present state tells the two apart.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        platform::run_script(QStringLiteral("wsdy_onlinechat.deactivate"), [this] {
            if (window_y() < docking_depth)
                of_hide(true);
        });
}

#include "moc_wsdy_onlinechat.cpp"
