/*
 * Works out one step from the arguments alone, keeping no state: at height 600 the hidden end is
 * -590, so -580 still moves to -660 before -590 ends the slide.
 */
#include "client/onlinetalk/chat_slide.h"

chat_slide_step chat_slide_tick(bool hiding, int y, int height, int resting_y) {
    const int out_of_sight = 10 - height;
    if (hiding)
        return y > out_of_sight ? chat_slide_step{y - 80, false}
                                : chat_slide_step{out_of_sight, true};
    return y < resting_y ? chat_slide_step{y + 50, false} : chat_slide_step{resting_y, true};
}
