/*
 * Works out the main window's layout by starting from the designed places and replacing just the
 * coordinates and sizes that depend on w and h.
 */
#include "client/mainwin/main_layout.h"

#include "client/controls/line_up.h"

main_layout designed_main_layout() {
    return {.p_close = {1591, 48, 87, 72},
            .p_max = {1495, 48, 87, 72},
            .p_min = {1399, 48, 87, 72},
            .p_menu = {1047, 28, 343, 108},
            .uo_face = {0, 0, 1738, 2300},
            .uo_log = {37, 180, 1655, 320},
            .page = {46, 368, 1591, 1196},
            .uo_tab = {55, 1784, 1600, 140},
            .uo_statebar = {197, 208, 1129, 96},
            .st_btmtxt = {41, 1984, 1605, 60}};
}

main_layout lay_out_main_window(int w, int h) {
    main_layout l = designed_main_layout();
    line_up_from_right(w, 60, 5, {&l.p_close, &l.p_max, &l.p_min, &l.p_menu});
    l.uo_face = {0, 0, w, h};
    l.uo_log.width = w - l.uo_log.x - 45;
    l.page.width = w - l.page.x - 48;
    // 260 is the tab bar's height of 140 plus its bottom margin of 120, so these numbers must
    // change together: at h = 2300 the pages end at 368 + 1672 = 2040, where the tab bar starts.
    l.page.height = h - l.page.y - 260;
    l.uo_tab.y = h - l.uo_tab.height - 120;
    l.uo_tab.width = w - l.uo_tab.x - 50;
    l.uo_statebar.width = w - l.uo_statebar.x - 100;
    l.st_btmtxt.y = h - l.st_btmtxt.height - 25;
    l.st_btmtxt.width = w - l.st_btmtxt.x - 50;
    return l;
}
