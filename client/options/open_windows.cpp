/*
 * Searches the application's top-level widgets, hidden ones included, and returns the first whose
 * object name matches exactly.
 */
#include "client/options/open_windows.h"

#include <QApplication>
#include <QWidget>

QWidget* open_window_named(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name))
            return window;
    return nullptr;
}
