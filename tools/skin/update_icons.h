#pragma once

#include "tools/skin/looks.h"

// The updater's tray pictures: the program's icon with a badge in its lower
// right corner that tells the download's state.
enum class UpdateBadge {
    waiting,    // a download arrow on white
    connecting, // three dots on amber
    finished,   // a tick on green
    failed,     // an exclamation mark on red
    running_up, // the blink's two pictures: the arrow high, then low
    running_down,
};

Look update_icon(UpdateBadge badge);
