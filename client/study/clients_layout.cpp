/*
 * Computes the places of the page, the splitter and the tools bar as plain numbers, moving no
 * control itself. The result starts as a copy of the current places, so whatever a branch leaves
 * alone carries over.
 */
#include "client/study/clients_layout.h"

clients_places designed_clients_places() {
    return {
        .uo_web = {0, 0, 2121, 1336}, .st_mov = {23, 1348, 3360, 12}, .uo_1 = {0, 1376, 3387, 580}};
}

clients_layout lay_out_clients(const clients_places& now, int width, int height, bool tools_visible,
                               bool isauto) {
    clients_layout l{now};
    UnitRect& web = l.places.uo_web;
    UnitRect& splitter = l.places.st_mov;
    UnitRect& bar = l.places.uo_1;
    // The splitter and the bar keep their old places here, ready for when the bar is shown again.
    if (!tools_visible) {
        web.width = width;
        web.height = height;
        l.page_width = width;
        l.page_height = height;
        return l;
    }
    if (!isauto) {
        bar.y = splitter.y + splitter.height;
        bar.height = height - bar.y;
    } else {
        bar.y = height - bar.height;
        splitter.y = bar.y - splitter.height;
    }
    const auto put_bar_top = [&](int top) {
        bar.y = top;
        bar.height = height - bar.y;
        splitter.y = bar.y - splitter.height;
    };
    // With height 2000, a splitter 12 high and the bar's top at 1700, the top moves to 1500, the
    // bar becomes 500 high and the splitter goes to 1488.
    if (bar.y < 500)
        put_bar_top(500);
    else if (bar.y + 500 > height)
        put_bar_top(height - 500);
    web.height = splitter.y - web.y;
    web.width = width;
    splitter.width = width - 2 * splitter.x;
    bar.width = width;
    l.page_width = width;
    l.page_height = splitter.y - web.y;
    return l;
}

// Halving as a double matters for odd heights: pointer 100 and height 13 give 93.5, cut to 93,
// where integer halving would give 94.
int dragged_splitter_y(int pointer_y, int splitter_height) {
    return static_cast<int>(pointer_y - splitter_height / 2.0);
}
