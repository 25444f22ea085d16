/*
 * Computes the controls' rectangles in layout units from fixed design positions, so a layout
 * depends only on the size passed in and not on earlier ones.
 */
#include "client/animation/flash_layout.h"

#include "client/controls/line_up.h"

flash_layout designed_flash_layout() {
    return {.p_min = {1399, 36, 87, 72},
            .p_max = {1495, 36, 87, 72},
            .p_close = {1591, 36, 87, 72},
            .p_1 = {91, 1392, 183, 152},
            .p_2 = {274, 1392, 183, 152},
            .p_3 = {457, 1392, 183, 152},
            .htb_1 = {709, 1448, 713, 64},
            .ole_1 = {128, 212, 1993, 1092},
            .uo_1 = {0, 0, 2258, 1608}};
}

flash_layout lay_out_flash_window(int w, int h) {
    flash_layout l = designed_flash_layout();
    line_up_from_right(w, 60, 5, {&l.p_close, &l.p_max, &l.p_min});
    l.uo_1 = {0, 0, w, h};
    l.htb_1.y = h - l.htb_1.height - 115;
    l.ole_1.width = w - 2 * l.ole_1.x;
    // Ends 128 short of the right side, as the player does: at w 2258 both end at 2130.
    l.htb_1.width = w - l.htb_1.x - 128;
    l.p_1.y = h - l.p_1.height - 70;
    l.p_2.y = l.p_1.y;
    l.p_3.y = l.p_1.y;
    // Needs the new p_1.y: at h 1608 it is 1386, and 1386 - 212 - 80 leaves 1094.
    l.ole_1.height = l.p_1.y - l.ole_1.y - 80;
    return l;
}

flash_maximised lay_out_maximised_flash(int width, int height) {
    const int slider_height = designed_flash_layout().htb_1.height;
    const UnitRect slider{0, height - slider_height, width, slider_height};
    return {.htb_1 = slider, .ole_1 = {0, 0, width, slider.y}};
}
