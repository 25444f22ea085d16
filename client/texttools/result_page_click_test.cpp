/*
 * Checks the mapping from a click to its action with one table of cases. A helper builds each
 * click with the same element in every role, and two clicks are then altered so that the roles
 * differ. No page is loaded, as the action depends on the click's fields alone.
 */
#include "client/texttools/result_page_click.h"

#include "platform/web/lesson_page_view.h"

#include <gtest/gtest.h>

// Found by the test library beside the action it prints.
void PrintTo(const result_page_action& action, std::ostream* out) {
    *out << static_cast<int>(action.what) << " \"" << action.text.toStdString() << '"';
}

namespace {

using kind = result_page_action::kind;

platform::PageElement element(QMap<QString, QString> attributes) {
    return {QStringLiteral("span"), std::move(attributes)};
}

const platform::PageElement speaker =
    element({{"stype", "soundopen"}, {"pinyin", "ni3 hao3"}, {"class", "speak"}});
// The blanks around the word show that the attribute reaches the action untrimmed.
const platform::PageElement word = element({{"stype", "flashopen"}, {"chinese", " 你好 "}});

// The click's selection, its text and the element it starts in, which is also
// the element under the pointer.
platform::PageClick click(const char* selection, const QString& text,
                          const platform::PageElement& start) {
    platform::PageClick made;
    made.selection = QString::fromLatin1(selection);
    made.text = text;
    made.pointer = {start};
    // With one element in both roles, an ordinary case cannot tell which of them the code read;
    // the two altered clicks below can.
    made.selection_start = start;
    made.common_parent = start;
    return made;
}

TEST(ResultPageClick, TheSelectionOrTheClickedElementDecides) {
    // The word stands only in the pointer's list, after the plain element the selection starts in,
    // so nothing may play.
    platform::PageClick inside_word = click("None", "", element({}));
    inside_word.pointer.append(word);
    // Only the common parent is the word here, so the case passes only if a control selection
    // reads that field and not the selection's start.
    platform::PageClick picture = click("Control", "", element({}));
    picture.common_parent = word;

    const struct {
        const char* name;
        platform::PageClick click;
        result_page_action expected;
    } cases[] = {
        {"selected text, even on a speaker", click("Text", "你好", speaker), {kind::movie, "你好"}},
        {"selected blanks", click("Text", "  ", element({})), {kind::movie, "  "}},
        {"empty text selection on a speaker",
         click("Text", "", speaker),
         {kind::speak, "ni3 hao3"}},
        {"speaker", click("None", "", speaker), {kind::speak, "ni3 hao3"}},
        {"word, its text unchanged", click("None", "", word), {kind::movie, " 你好 "}},
        {"letter case of the type",
         click("None", "", element({{"stype", "SoundOpen"}})),
         {kind::speak, ""}},
        {"word without its text",
         click("None", "", element({{"stype", "FLASHOPEN"}})),
         {kind::movie, ""}},
        {"type with a blank", click("None", "", element({{"stype", " soundopen"}})), {}},
        {"other type", click("None", "", element({{"stype", "open"}})), {}},
        {"no type", click("None", "", element({{"pinyin", "ni3"}})), {}},
        {"child of a word", inside_word, {}},
        {"picture", picture, {kind::movie, " 你好 "}},
        {"unknown selection type", click("Caret", "你好", word), {}},
    };
    for (const auto& c : cases) {
        // Names the case in a failure's message, since every case fails at the same line; the loop
        // goes on to the rest.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result_page_click_action(c.click), c.expected);
    }
}

} // namespace
