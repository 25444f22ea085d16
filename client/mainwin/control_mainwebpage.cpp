#include "client/mainwin/control_mainwebpage.h"

#include "client/app/globals.h"
#include "platform/core/runtime_error.h"
#include "platform/web/web_browser.h"

control_mainwebpage::control_mainwebpage(QWidget* parent)
    : platform::Control(parent), ole_1(new platform::WebBrowser(this)) {
    of_resize();
}

// The service's pages alone may hand a link the learner clicks to the desktop.
int control_mainwebpage::gotourl(const QString& strurl) {
    ole_1->trust_clicks_from(QUrl(g_webhttpaddr));
    ole_1->navigate(strurl);
    return 1;
}

// In pixels: the page's units, converted by its own edges, can come out a
// pixel wider or taller than the same units converted from the corner.
void control_mainwebpage::of_resize() {
    ole_1->setGeometry(rect());
}

QString control_mainwebpage::address() const {
    return ole_1->address();
}

void control_mainwebpage::size_message() {
    of_resize();
}

void control_mainwebpage::showEvent(QShowEvent* event) {
    platform::Control::showEvent(event);
    platform::run_script(QStringLiteral("control_mainwebpage.show"), [this] { of_resize(); });
}

#include "moc_control_mainwebpage.cpp"
