#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Colours as the runtime stores them: red + 256 * green + 65536 * blue, or
// one of its codes for the system's colours.
constexpr long window_text_color = 33554432;
constexpr long button_face_color = 67108864;
constexpr long window_background_color = 1073741824;
constexpr long white_color = 16777215;
constexpr long black_color = 0;
constexpr long red_color = 255;

QColor runtime_color(long color);

// Fills the widget's background with `color` in the palette's `role`.
void set_background_color(QWidget& widget, long color, QPalette::ColorRole role = QPalette::Window);

// The runtime's RGB: a colour from its red, green and blue parts.
constexpr long rgb_color(int red, int green, int blue) {
    return red + 256L * green + 65536L * blue;
}
