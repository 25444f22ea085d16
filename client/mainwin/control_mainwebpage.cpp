#include "client/mainwin/control_mainwebpage.h"

// Placeholder until the web browser lands: keeps the address only.
control_mainwebpage::control_mainwebpage(QWidget* parent) : platform::Control(parent) {}

int control_mainwebpage::gotourl(const QString& strurl) {
    m_address = strurl;
    return 1;
}

void control_mainwebpage::of_resize() {}
