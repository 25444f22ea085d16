#pragma once

#include "platform/widgets/units.h"

// Where the home page window's controls stand: the three caption buttons at
// the top right, 5 units apart with 20 to spare at the right, the page from
// (27, 132) to 30 units short of the right edge and 25 of the bottom, and
// the frame over the whole workspace. Very small windows give zero or
// negative sizes, which the window places as nothing.
struct homepage_layout {
    UnitRect p_close;
    UnitRect p_max;
    UnitRect p_min;
    UnitRect ole_1;
    UnitRect uo_face;
};

homepage_layout designed_homepage_layout();
// For a workspace of w x h.
homepage_layout lay_out_homepage(int w, int h);
