#pragma once

#include "platform/widgets/units.h"

// Where the follow-read window's controls stand, in layout units.
struct followread_places {
    UnitRect uo_face; // the frame
    UnitRect ole_2;   // the page
    UnitRect rb_1, rb_2;
    UnitRect cb_4, cb_5, cb_6, cb_3; // practice and replay buttons
    UnitRect ole_1;                  // the wave control
    UnitRect htb_1;                  // the reading slider under it
    UnitRect cb_2, st_4;             // stop recording and the state label
    UnitRect uo_1;                   // the single-sentence panel
};

followread_places designed_followread_places();

// The places in a client area of width by height: the page fills the top
// down to 780 units above the bottom, the mode switches stand 730 above it,
// the wave control 600 above it with the slider, the stop-recording button
// and the label under it, the button column beside it, and the panel covers
// that band when shown. Figures are 16-bit, as the window's units are; a
// size below zero is left to the caller.
followread_places lay_out_followread(const followread_places& now, int width, int height);
