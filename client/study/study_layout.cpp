/*
 * Computes the study window's places from plain numbers, without touching a widget. The designed
 * places supply the sizes and tops that stay fixed, and the rest is worked out anew from the
 * window's size.
 */
#include "client/study/study_layout.h"

#include "client/controls/line_up.h"

study_layout designed_study_layout() {
    const UnitRect uo_left{27, 160, 814, 1992};
    return {.p_min = {1399, 40, 87, 72},
            .p_max = {1495, 40, 87, 72},
            .p_close = {1591, 40, 87, 72},
            .uo_left = uo_left,
            .uo_face = {0, 0, 3616, 2264},
            // Beside the side panel, 10 units over its top.
            .wsdy_clients = {uo_left.x + uo_left.width + 10, uo_left.y - 10, 2400, 2096}};
}

study_layout lay_out_study_window(int ww, int wh, int clients_x, int clients_y) {
    study_layout l = designed_study_layout();
    line_up_from_right(ww, 80, 0, {&l.p_close, &l.p_max, &l.p_min});
    l.uo_face = {0, 0, ww, wh};
    // At 4000 x 2600 with the client at 851, 150 this gives 3119 x 2300.
    l.wsdy_clients = {clients_x, clients_y, ww - clients_x - 30, wh - clients_y - 150};
    l.uo_left.height = l.wsdy_clients.height;
    return l;
}
