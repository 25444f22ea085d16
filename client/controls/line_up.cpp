/*
 * Works leftwards with a running right edge, so the widths must be final before the call.
 */
#include "client/controls/line_up.h"

void line_up_from_right(int w, int margin, int gap, std::initializer_list<UnitRect*> rects) {
    int right = w - margin;
    for (UnitRect* rect : rects) {
        rect->x = right - rect->width;
        right = rect->x - gap;
    }
}
