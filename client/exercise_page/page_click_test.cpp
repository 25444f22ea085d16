/*
 * Checks how exercise pages answer a click and how their address is built. Each click carries
 * three elements with different tags, so picking the wrong one shows up as a wrong tag. The
 * address cases compare the whole value, so the order of the data file, folder and switch counts
 * too.
 */
#include "client/exercise_page/exercise_page_window.h"
#include "client/exercise_page/page_click.h"

#include <gtest/gtest.h>

namespace {

// An element known by its tag alone, which is enough to tell the three candidates of a click
// apart.
platform::PageElement element(const char* tag) {
    return {QString::fromLatin1(tag), {}};
}

TEST(PageClick, TheSelectionDecidesBetweenTextAndOneElement) {
    using Kind = page_click_action::Kind;
    struct Case {
        const char* selection;
        const char* text;
        Kind kind;
        const char* result; // the text, or the tag of the element handed on
    };
    const Case cases[] = {
        {"Text", "  ", Kind::text, "  "}, // blanks are a text, not trimmed
        {"Text", "你好", Kind::text, "你好"},
        {"Text", "", Kind::element, "start"},     // the collapsed selection's element
        {"Control", "", Kind::element, "common"}, // the selected control
        {"None", "", Kind::element, "active"},
        {"text", "", Kind::text, ""}, // any other selection: the empty text
        {"", "", Kind::text, ""},
    };
    for (const Case& c : cases) {
        // Names the failing row, for example "Control/" for the row with no text.
        SCOPED_TRACE(std::string(c.selection) + "/" + c.text);
        platform::PageClick click;
        click.selection = QString::fromLatin1(c.selection);
        // The texts hold Chinese characters, so they are read as UTF-8; Latin-1 would garble them.
        click.text = QString::fromUtf8(c.text);
        click.selection_start = element("start");
        click.common_parent = element("common");
        click.active = element("active");
        const page_click_action action = page_click_action_of(click);
        EXPECT_EQ(action.kind, c.kind);
        // Just the field that belongs to the expected kind is compared; the other one has no
        // meaning for that row.
        if (c.kind == Kind::text)
            EXPECT_EQ(action.text, QString::fromUtf8(c.result));
        else
            EXPECT_EQ(action.element.tag, QString::fromUtf8(c.result));
    }
}

TEST(ExercisePage, TheAddressCarriesDataFileFolderAndSwitchAsTheyAre) {
    EXPECT_EQ(exercise_page_window::page_address("/app/x/exercise/index.html", "exercise.xml",
                                                 "/u/我的 课/", false),
              (platform::PageAddress{"/app/x/exercise/index.html",
                                     {"/u/我的 课/exercise.xml", "/u/我的 课/", "0"}}));
    // The folder already ends in a slash, so "/l/" and "syntax.xml" join to "/l/syntax.xml"; true
    // becomes "1".
    EXPECT_EQ(exercise_page_window::page_address("/t.html", "syntax.xml", "/l/", true),
              (platform::PageAddress{"/t.html", {"/l/syntax.xml", "/l/", "1"}}));
}

} // namespace
