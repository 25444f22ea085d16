#pragma once

#include "platform/web/lesson_page_view.h"

#include <QString>

// What a click in the page of the lesson exercise or the syntax exercise
// asks for: selected text goes to the study window's text tools, any other
// click hands one page element to the window.
struct page_click_action {
    enum class Kind { text, element };
    Kind kind = Kind::text;
    QString text;                  // for text: whole, as selected, maybe empty
    platform::PageElement element; // for element
};

// The action of a click: a non-empty "Text" selection gives its text; an
// empty one the element holding the collapsed selection; "Control" the
// selected control; "None" the focused element; any other selection the
// empty text.
page_click_action page_click_action_of(const platform::PageClick& click);
