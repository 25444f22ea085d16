#pragma once

#include <QString>

namespace platform {
struct PageClick;
}

// What a learner's click on a result page asks for: the animation of a text,
// the pinyin of a word said aloud, or nothing.
struct result_page_action {
    enum class kind { none, movie, speak };
    kind what = kind::none;
    QString text;
    bool operator==(const result_page_action&) const = default;
};

// A text selected in the page plays as it is, whatever element the click
// ended on. Otherwise only the element the click placed the caret in (for a
// picture or a form control, that element) counts, never its ancestors: its
// "stype", in any letter case, "flashopen" plays its "chinese" and
// "soundopen" says its "pinyin", a missing attribute giving the empty text.
result_page_action result_page_click_action(const platform::PageClick& click);
