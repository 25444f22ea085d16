/*
 * Hosts one web page control in a top-level window: opening it sets the title and loads
 * g_webhttpaddr, and each resize fits the control to the window.
 */
#include "client/mainwin/wv_homepage.h"

#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/mainwin/control_mainwebpage.h"
#include "platform/units.h"

wv_homepage::wv_homepage() : ole_1(new control_mainwebpage(this)) {
    setObjectName(QStringLiteral("wv_homepage"));
    setWindowFlag(Qt::Window);
    set_unit_geometry(*this, {0, 0, 3840, 2800});
}

void wv_homepage::open() {
    setWindowTitle(getlanguagevalue("WMAIN", "WMAIN_TITLE"));
    gotourl(g_webhttpaddr);
}

int wv_homepage::gotourl(const QString& strurl) {
    return ole_1->gotourl(strurl);
}

void wv_homepage::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    // Measured in units, as in the constructor, not in the event's pixels.
    ole_1->set_unit_geometry({0, 0, unit_geometry(*this).width, unit_geometry(*this).height});
}
