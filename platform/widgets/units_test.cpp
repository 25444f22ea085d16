/*
 * Checks the unit conversions by themselves, through a child widget's geometry, and the wrap to 16
 * bits at both ends of its range.
 */
#include "platform/widgets/units.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Units, ConvertBothWays) {
    // 1641 * 7 / 32 is 358.97, rounded to 359; cutting off the fraction would give 358.
    EXPECT_EQ(units_to_pixels(1641, horizontal_units_to_pixels), 359);
    EXPECT_EQ(units_to_pixels(2180, vertical_units_to_pixels), 545);
    EXPECT_EQ(pixels_to_units(359, horizontal_pixels_to_units), 1641);
    EXPECT_EQ(pixels_to_units(545, vertical_pixels_to_units), 2180);
    EXPECT_EQ(units_to_pixels(87, horizontal_units_to_pixels), 19);
    EXPECT_EQ(units_to_pixels(72, vertical_units_to_pixels), 18);
}

TEST(Units, WidgetGeometryIsInUnits) {
    QWidget parent;
    QWidget child(&parent);
    // The position comes to 32 * 7 / 32 = 7 and 8 / 4 = 2 pixels, relative to the parent.
    set_unit_geometry(child, {32, 8, 1641, 2180});
    EXPECT_EQ(child.geometry(), QRect(7, 2, 359, 545));
    const UnitRect back = unit_geometry(child);
    EXPECT_EQ(back.width, 1641);
    EXPECT_EQ(back.height, 2180);
    EXPECT_EQ(back.x, 32);
}

TEST(Units, LayoutFiguresKeepTo16BitsAndWrapRoundPastThem) {
    // Past the range 65536 is added or taken away: 70000 keeps 4464, and 65535 keeps -1.
    const struct {
        int value;
        int kept;
    } cases[] = {{0, 0},          {-1, -1},    {32767, 32767}, {-32768, -32768}, {32768, -32768},
                 {-32769, 32767}, {65535, -1}, {65536, 0},     {70000, 4464},    {-70000, -4464}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(wrapped_to_16_bits(c.value), c.kept);
    }
}

} // namespace
