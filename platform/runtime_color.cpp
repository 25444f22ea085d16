/*
 * Turns a color number into a QColor, either from the application's palette or from packed
 * components.
 */
#include "platform/runtime_color.h"

#include <QGuiApplication>
#include <QPalette>

QColor runtime_color(long color) {
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case window_text_color:
        return palette.color(QPalette::WindowText);
    case button_face_color:
        return palette.color(QPalette::Button);
    case window_background_color:
        return palette.color(QPalette::Base);
    default:
        // Red is the lowest byte: 0x0000FF is red, 0xFF0000 blue.
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    }
}
