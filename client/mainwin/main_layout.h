#pragma once

#include "client/controls/skinned_window.h"
#include "platform/widgets/units.h"

// Where the main window's controls stand for a client area of W x H layout
// units: the frame buttons keep 60 units from the right edge and 5 between
// them, the four pages fill the area above the tab bar, and the tab bar and
// the bottom notice keep their distance from the bottom.
struct main_layout {
    UnitRect p_close;
    UnitRect p_max;
    UnitRect p_min;
    UnitRect p_menu;
    UnitRect uo_face;
    UnitRect uo_log;
    UnitRect page; // each of the four pages
    UnitRect uo_tab;
    UnitRect uo_statebar;
    UnitRect st_btmtxt;
};

// The places as designed, before the first layout.
main_layout designed_main_layout();
main_layout lay_out_main_window(int w, int h);
