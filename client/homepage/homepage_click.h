#pragma once

#include <QString>

namespace platform {
struct PageClick;
}

// What a click on the home page asks of the study window: to read a text
// aloud, to play the animation of a text, or nothing.
struct homepage_action {
    enum kind { none, read_aloud, movie };
    kind what = none;
    QString text;
    bool operator==(const homepage_action&) const = default;
};

// A selected text is animated, whatever lies under it. Otherwise only the
// element the click concerns is looked at (the one under the pointer, for a
// selected picture or control the control itself), never its ancestors: its
// "stype", in any letter case but otherwise exact, "soundopen" reads its
// "chinese" text aloud and "flashopen" animates it; anything else, or no
// "stype", asks for nothing. A missing "chinese" is passed on as empty.
homepage_action homepage_click_action(const platform::PageClick& click);
