/*
 * Turns a page click into text or one element by comparing its selection kind exactly, case
 * included.
 */
#include "client/exercise_page/page_click.h"

page_click_action page_click_action_of(const platform::PageClick& click) {
    using Kind = page_click_action::Kind;
    if (click.selection == u"Text")
        return click.text.isEmpty() ? page_click_action{Kind::element, {}, click.selection_start}
                                    : page_click_action{Kind::text, click.text, {}};
    if (click.selection == u"Control")
        return {Kind::element, {}, click.common_parent};
    if (click.selection == u"None")
        return {Kind::element, {}, click.active};
    // So "text" in lower case yields the empty text, not an element.
    return {Kind::text, QString(), {}};
}
