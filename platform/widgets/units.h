#pragma once

class QWidget;

// Sizes and positions are kept in layout units and turned into pixels only at
// the widget boundary: one pixel is 32/7 horizontal units and 4 vertical units.
enum UnitConversion {
    horizontal_pixels_to_units = 1,
    vertical_pixels_to_units = 2,
    horizontal_units_to_pixels = 3,
    vertical_units_to_pixels = 4,
};

int pixels_to_units(int pixels, int conversion);
int units_to_pixels(int units, int conversion);

struct UnitRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const UnitRect&) const = default;
};

// A figure the layout rules computed, kept to 16 bits as the window designs
// keep their figures: one past that range wraps round.
int wrapped_to_16_bits(int value);

// The rectangle with the sizes the layout rules made negative held at 0, as
// they stand until the next layout.
UnitRect without_negative_size(const UnitRect& rect);

UnitRect unit_geometry(const QWidget& widget);
void set_unit_geometry(QWidget& widget, const UnitRect& rect);
void set_unit_position(QWidget& widget, int x, int y);
