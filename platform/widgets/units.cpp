/*
 * Converts between pixels and layout units and applies unit rectangles to widgets. Results are
 * rounded to whole numbers, so several units can share a pixel, and a unit figure read back from a
 * widget may differ slightly from the one set.
 */
#include "platform/widgets/units.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

int pixels_to_units(int pixels, int conversion) {
    switch (conversion) {
    case horizontal_pixels_to_units:
        return static_cast<int>(std::lround(pixels * 32.0 / 7.0));
    case vertical_pixels_to_units:
        return pixels * 4;
    // A code of the other direction, or an unknown one, gives the value back unchanged.
    default:
        return pixels;
    }
}

int units_to_pixels(int units, int conversion) {
    switch (conversion) {
    case horizontal_units_to_pixels:
        return static_cast<int>(std::lround(units * 7.0 / 32.0));
    case vertical_units_to_pixels:
        // Halves round away from zero: 6 units are 1.5 pixels and give 2, and -6 give -2.
        return static_cast<int>(std::lround(units / 4.0));
    default:
        return units;
    }
}

UnitRect unit_geometry(const QWidget& widget) {
    // A window's position is that of its frame, as `move` takes it, but the size below leaves the
    // frame out, as `resize` takes it.
    const QRect r = widget.isWindow() ? widget.frameGeometry() : widget.geometry();
    return {pixels_to_units(r.x(), horizontal_pixels_to_units),
            pixels_to_units(r.y(), vertical_pixels_to_units),
            pixels_to_units(widget.width(), horizontal_pixels_to_units),
            pixels_to_units(widget.height(), vertical_pixels_to_units)};
}

int wrapped_to_16_bits(int value) {
    // Keeps the low 16 bits as a signed number: 40000 becomes 40000 - 65536 = -25536.
    return static_cast<std::int16_t>(value);
}

UnitRect without_negative_size(const UnitRect& rect) {
    return {rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0)};
}

void set_unit_geometry(QWidget& widget, const UnitRect& rect) {
    set_unit_position(widget, rect.x, rect.y);
    widget.resize(units_to_pixels(rect.width, horizontal_units_to_pixels),
                  units_to_pixels(rect.height, vertical_units_to_pixels));
}

void set_unit_position(QWidget& widget, int x, int y) {
    widget.move(units_to_pixels(x, horizontal_units_to_pixels),
                units_to_pixels(y, vertical_units_to_pixels));
}
