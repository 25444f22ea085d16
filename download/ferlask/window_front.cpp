/*
 * Sets or clears the stay-on-top flag, then raises the window.
 */
#include "download/ferlask/window_front.h"

#include <QWidget>

int setwindowfront(QWidget& window, bool isfront) {
    window.setWindowFlag(Qt::WindowStaysOnTopHint, isfront);
    window.raise();
    return 1;
}
