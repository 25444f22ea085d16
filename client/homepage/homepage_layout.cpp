/*
 * Computes the window's rectangles from its size, starting from the designed ones.
 */
#include "client/homepage/homepage_layout.h"

#include "client/controls/line_up.h"

homepage_layout designed_homepage_layout() {
    return {.p_close = {0, 20, 87, 72},
            .p_max = {0, 20, 87, 72},
            .p_min = {0, 20, 87, 72},
            .ole_1 = {27, 132, 0, 0},
            .uo_face = {0, 0, 2798, 1928}};
}

homepage_layout lay_out_homepage(int w, int h) {
    homepage_layout l = designed_homepage_layout();
    line_up_from_right(w, 20, 5, {&l.p_close, &l.p_max, &l.p_min});
    l.uo_face = {0, 0, w, h};
    // The designed ole_1 has no size: a width of 2798 gives it 2798 - 27 - 30 = 2741.
    l.ole_1.width = w - l.ole_1.x - 30;
    l.ole_1.height = h - l.ole_1.y - 25;
    return l;
}
