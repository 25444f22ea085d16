/*
 * Runs a window's open and closequery procedures through run_script, labelled with its object
 * name.
 */
#include "window.h"

#include <QCloseEvent>

namespace platform {

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Window::open_window() {
    run_script(QStringLiteral("%1.open").arg(objectName()), [this] { open(); });
    show();
}

void Window::closeEvent(QCloseEvent* event) {
    // Stays true unless closequery returns false, so a run that assigns nothing lets the window
    // close.
    bool may_close = true;
    run_script(QStringLiteral("%1.closequery").arg(objectName()),
               [&] { may_close = closequery(); });
    if (may_close)
        event->accept();
    else
        event->ignore();
}

} // namespace platform
