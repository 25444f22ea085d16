#pragma once

#include "platform/widgets/units.h"

// Where the full-size animation window's controls stand. In the normal state
// the caption buttons keep to the top right, the player fills the middle and
// the slider runs from beside the player buttons to under the player's right
// edge. Maximised, the player and the slider alone fill the window; the
// frame and the buttons stay where they were, behind the player.
struct flash_layout {
    UnitRect p_min;
    UnitRect p_max;
    UnitRect p_close;
    UnitRect p_1; // play
    UnitRect p_2; // stop
    UnitRect p_3; // full size
    UnitRect htb_1;
    UnitRect ole_1;
    UnitRect uo_1;
};

flash_layout designed_flash_layout();
// For a client area of w x h.
flash_layout lay_out_flash_window(int w, int h);
// The player and the slider of a maximised window of width x height; the
// rest stays where it was.
struct flash_maximised {
    UnitRect htb_1;
    UnitRect ole_1;
};
flash_maximised lay_out_maximised_flash(int width, int height);
