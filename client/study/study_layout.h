#pragma once

#include "platform/widgets/units.h"

// Where the study window's controls stand for a client area of WW x WH
// layout units: the caption buttons touch each other and end 80 units from
// the right edge, the frame covers everything, the study client window
// reaches to 30 units from the right and 150 from the bottom, and the side
// panel is as high as the client window. Nothing is clamped.
struct study_layout {
    UnitRect p_min;
    UnitRect p_max;
    UnitRect p_close;
    UnitRect uo_left;
    UnitRect uo_face;
    UnitRect wsdy_clients;
};

study_layout designed_study_layout();
// The client window keeps the place it was given when the window opened.
study_layout lay_out_study_window(int ww, int wh, int clients_x, int clients_y);
