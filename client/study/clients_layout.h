#pragma once

#include "platform/widgets/units.h"

// The study client window's three controls from top to bottom: the lesson
// page view, the splitter and the tools bar.
struct clients_places {
    UnitRect uo_web;
    UnitRect st_mov;
    UnitRect uo_1;
};

clients_places designed_clients_places();

// Lays the controls out for a window of width x height from where they are
// now. With the tools bar shown, `isauto` keeps the bar's height on the
// bottom edge (the window changed), false puts the bar under the splitter
// where the learner left it; either way the bar's top stays 500 from both
// edges, the top first. Without the bar the page takes the whole window.
// `page` is the size every open exercise window takes: the page's area.
struct clients_layout {
    clients_places places;
    int page_width = 0;
    int page_height = 0;
};
clients_layout lay_out_clients(const clients_places& now, int width, int height, bool tools_visible,
                               bool isauto);

// Where the splitter's top goes while it is dragged with the pointer at y.
int dragged_splitter_y(int pointer_y, int splitter_height);
