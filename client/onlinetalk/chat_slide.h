#pragma once

// One tick of the online talk window's slide, in layout units from the top
// of the screen. Sliding out of sight it moves up 80 units a tick until the
// window's bottom edge lies 10 units below the top of the screen; sliding
// back it moves down 50 units a tick until it is at `resting_y`, where it
// last started to slide out. The end test comes before the move, so the last
// move may pass the end and the next tick puts the window there exactly and
// ends the slide.
struct chat_slide_step {
    int y = 0;
    bool done = false;
    bool operator==(const chat_slide_step&) const = default;
};

chat_slide_step chat_slide_tick(bool hiding, int y, int height, int resting_y);
