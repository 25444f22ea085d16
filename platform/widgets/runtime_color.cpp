/*
 * Turns stored colour numbers into Qt colours, reading the system codes from the application's
 * palette at the moment of the call, so a colour already set does not follow a later palette
 * change.
 */
#include "platform/widgets/runtime_color.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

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
        // Red is the lowest byte: 255 gives (255, 0, 0) and 65536 gives (0, 0, 1). Higher bits are
        // dropped.
        return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    }
}

void set_background_color(QWidget& widget, long color, QPalette::ColorRole role) {
    QPalette palette = widget.palette();
    palette.setColor(role, runtime_color(color));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}
