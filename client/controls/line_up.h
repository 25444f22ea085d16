#pragma once

#include "platform/widgets/units.h"

#include <initializer_list>

// Lines the rectangles up from right to left along a width of w, as the
// skinned windows place their caption buttons: the first `margin` units
// short of the right edge, each next one `gap` units left of the one before.
// Only their x changes.
void line_up_from_right(int w, int margin, int gap, std::initializer_list<UnitRect*> rects);
