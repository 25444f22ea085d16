/*
 * Holds the follow-read window's starting places and computes new ones for a client size. Vertical
 * places hang from the bottom edge, while left edges and most heights come from the places passed
 * in. Since nothing computed builds on an earlier size, repeated resizing does not drift.
 */
#include "client/sentence_exercises/followread_layout.h"

followread_places designed_followread_places() {
    return {.uo_face = {0, 0, 549, 380},
            .ole_2 = {37, 28, 2811, 936},
            .rb_1 = {82, 1616, 919, 68},
            .rb_2 = {1015, 1616, 1289, 68},
            .cb_4 = {55, 1748, 695, 92},
            .cb_5 = {55, 1864, 695, 92},
            .cb_6 = {55, 1976, 695, 92},
            .cb_3 = {55, 2092, 695, 92},
            .ole_1 = {859, 1712, 1865, 440},
            .htb_1 = {859, 2116, 814, 32},
            .cb_2 = {859, 2160, 709, 80},
            .st_4 = {1582, 2160, 457, 64},
            .uo_1 = {32, 1720, 2853, 612}};
}

followread_places lay_out_followread(const followread_places& now, int width, int height) {
    followread_places p = now;
    const int w = wrapped_to_16_bits(width);
    const int h = wrapped_to_16_bits(height);
    p.uo_face = {p.uo_face.x, p.uo_face.y, w, h};
    // The slider, the button under it and the column beside it are all placed from this value, so
    // it must be set first. For height 2356 it is 1756, which puts the slider at 2196 and cb_2 at
    // 2228.
    p.ole_1.y = wrapped_to_16_bits(h - 600);
    p.htb_1.y = wrapped_to_16_bits(p.ole_1.y + p.ole_1.height);
    p.cb_2.y = wrapped_to_16_bits(p.htb_1.y + p.htb_1.height);
    p.ole_1.width = wrapped_to_16_bits(w - p.ole_1.x - 100);
    p.htb_1.width = p.ole_1.width;
    p.st_4.y = p.cb_2.y;
    p.st_4.width = wrapped_to_16_bits(w - p.st_4.x - 100);
    p.ole_2.width = wrapped_to_16_bits(w - p.ole_2.x - 30);
    // Ends the page 780 above the bottom: for height 2356, 2356 - 28 - 780 = 1548.
    p.ole_2.height = wrapped_to_16_bits(h - p.ole_2.y - 780);
    p.cb_4.y = wrapped_to_16_bits(p.ole_1.y - 10);
    p.cb_5.y = wrapped_to_16_bits(p.cb_4.y + p.cb_4.height + 10);
    p.cb_6.y = wrapped_to_16_bits(p.cb_5.y + p.cb_5.height + 10);
    p.cb_3.y = wrapped_to_16_bits(p.cb_6.y + p.cb_6.height + 10);
    p.uo_1.y = wrapped_to_16_bits(h - 635);
    p.uo_1.width = wrapped_to_16_bits(w - p.uo_1.x - 25);
    p.rb_1.y = wrapped_to_16_bits(h - 730);
    p.rb_2.y = p.rb_1.y;
    return p;
}
