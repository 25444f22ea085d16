/*
 * Gives the starting places of a window's controls and moves them for a new client size. Two
 * groups hang from the bottom edge, one chained from ole_1 and one from p_2, while ole_2 fills the
 * space above.
 */
#include "client/sentence_exercises/partact_layout.h"

partact_places designed_partact_places() {
    return {.uo_face = {0, 0, 3374, 2200},
            .ole_2 = {37, 28, 3278, 1048},
            .ole_1 = {1422, 1388, 1865, 420},
            .htb_1 = {1422, 1848, 1865, 32},
            .uo_2 = {837, 1240, 567, 100},
            .uo_1 = {1413, 1240, 567, 100},
            .uo_3 = {1993, 1240, 567, 100},
            .uo_4 = {2583, 1240, 567, 100},
            .uo_7 = {1426, 1896, 709, 80},
            .st_4 = {878, 1788, 498, 52},
            .uo_5 = {114, 1812, 535, 88},
            .p_1 = {978, 1428, 297, 224},
            .st_1 = {887, 1676, 480, 60},
            .p_2 = {133, 1352, 517, 372},
            .st_name = {119, 1732, 521, 52}};
}

partact_places lay_out_partact(const partact_places& now, int width, int height) {
    partact_places p = now;
    const int w = wrapped_to_16_bits(width);
    const int h = wrapped_to_16_bits(height);
    p.uo_face = {p.uo_face.x, p.uo_face.y, w, h};
    // For height 2400 this is 1800, so htb_1 lands at 2225 and uo_7 at 2262. Setting it later
    // would chain them to the old place.
    p.ole_1.y = wrapped_to_16_bits(h - 600);
    p.htb_1.y = wrapped_to_16_bits(p.ole_1.y + p.ole_1.height + 5);
    p.uo_7.y = wrapped_to_16_bits(p.htb_1.y + p.htb_1.height + 5);
    p.p_1.y = wrapped_to_16_bits(p.ole_1.y + 100);
    p.st_1.y = wrapped_to_16_bits(p.p_1.y + p.p_1.height);
    p.st_4.y = p.uo_7.y;
    // The row ends 40 above ole_1. At height 2400 it starts at 1660, also 40 below the end of
    // ole_2 at 1620.
    p.uo_1.y = wrapped_to_16_bits(p.ole_1.y - p.uo_1.height - 40);
    p.uo_2.y = p.uo_3.y = p.uo_4.y = p.uo_1.y;
    // A separate chain: at height 2400, p_2 is at 1738, st_name at 2130 and uo_5 at 2187.
    p.p_2.y = wrapped_to_16_bits(h - p.p_2.height - 290);
    p.st_name.y = wrapped_to_16_bits(p.p_2.y + p.p_2.height + 20);
    p.uo_5.y = wrapped_to_16_bits(p.st_name.y + p.st_name.height + 5);
    p.ole_2.width = wrapped_to_16_bits(w - p.ole_2.x - 30);
    p.ole_2.height = wrapped_to_16_bits(h - p.ole_2.y - 780);
    p.ole_1.width = wrapped_to_16_bits(w - p.ole_1.x - 100);
    p.htb_1.width = p.ole_1.width;
    return p;
}
