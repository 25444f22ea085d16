#pragma once

#include "platform/widgets/units.h"

// Where the role-play window's controls stand, in layout units.
struct partact_places {
    UnitRect uo_face;                // the frame
    UnitRect ole_2;                  // the page
    UnitRect ole_1;                  // the wave control
    UnitRect htb_1;                  // the reading slider under it
    UnitRect uo_2, uo_1, uo_3, uo_4; // practice and replay buttons, one row
    UnitRect uo_7, st_4;             // stop recording and the state label
    UnitRect uo_5;                   // the role chooser button
    UnitRect p_1, st_1;              // the speaking role
    UnitRect p_2, st_name;           // the learner's role
};

partact_places designed_partact_places();

// The places in a client area of width by height: the page fills the top
// down to 780 units above the bottom, the row of run and replay buttons 40
// units under it, the wave control 600 units above the bottom with the
// slider and the stop-recording button under it, the speaking role beside
// it and the learner's role in the left column. Figures are 16-bit, as the
// window's units are; a size below zero is left to the caller.
partact_places lay_out_partact(const partact_places& now, int width, int height);
