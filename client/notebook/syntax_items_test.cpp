/*
 * Checks how page snapshots become numbered tree items and how the scripts sent to a page are
 * spelled, with no window or web page involved. The helper node builds the nested maps,
 * syntax_tree turns them into items, and whole results are compared: labels, ids and children. The
 * counter belongs to the caller, so each test decides whether a build starts anew or goes on from
 * the last.
 */
#include "client/notebook/syntax_items.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

// A marked element of a page snapshot; `children` are the marked elements
// below it.
QVariantMap node(const char* qotype, const char* text, const char* id, QVariantList children = {}) {
    // The version is the text with "v:" before it, so a label shows which of the two it was made
    // from.
    return {{"qotype", QString::fromUtf8(qotype)},
            {"chinese", QString::fromUtf8(text)},
            {"version", QStringLiteral("v:") + QString::fromUtf8(text)},
            {"id", QString::fromUtf8(id)},
            {"children", children}};
}

using items = QList<syntax_tree_item>;

TEST(SyntaxTree, PatternsHoldTheirExamplesWhateverLiesBetween) {
    struct Case {
        const char* name;
        QVariantList page;
        items exercise;
        items notebook;
    };
    // Kinds match in any letter case and unmarked levels are passed through: in the first page "a"
    // lies below "other" and still counts as 1, "b" becomes 2, and pattern Q starts again at 1. "
    // syntax" counts as an unmarked level, so P below it is found.
    const Case cases[] = {
        {"nested and unmarked levels",
         {node("Syntax", "P", "p",
               {node("other", "", "", {node("SYNTAXITEM", "a", "a")}),
                node("syntaxitem", "b", "b")}),
          node("syntax", "Q", "q", {node("syntaxItem", "c", "c")})},
         {{"P", "p", {{"1.a", "a", {}}, {"2.b", "b", {}}}}, {"Q", "q", {{"1.c", "c", {}}}}},
         {{"1.a", "a", {}}, {"2.b", "b", {}}, {"1.c", "c", {}}}},
        {"nothing inside an example is visited",
         {node("syntax", "P", "p", {node("syntaxitem", "a", "a", {node("syntaxitem", "x", "x")})})},
         {{"P", "p", {{"1.a", "a", {}}}}},
         {{"1.a", "a", {}}}},
        {"a value with a blank is no kind",
         {node(" syntax", "", "", {node("syntax", "P", "p")})},
         {{"P", "p", {}}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int counter = 0;
        EXPECT_EQ(syntax_tree(c.page, false, counter, syntax_patterns::as_items), c.exercise);
        // Both builds start from the same counter and differ only in what becomes of the patterns.
        counter = 0;
        EXPECT_EQ(syntax_tree(c.page, false, counter, syntax_patterns::flattened), c.notebook);
    }
}

// The counter lives on between builds: examples before any pattern go on
// from where the last build ended.
TEST(SyntaxTree, ExamplesBeforeAPatternContinueTheCounter) {
    const QVariantList page = {node("syntaxitem", "a", "a"),
                               node("syntax", "P", "p", {node("syntaxitem", "b", "b")})};
    int counter = 0;
    // A label takes the counter and then raises it: "0.a" leaves 1, the pattern sets 1, and "1.b"
    // leaves 2.
    EXPECT_EQ(syntax_tree(page, false, counter, syntax_patterns::as_items),
              (items{{"0.a", "a", {}}, {"P", "p", {{"1.b", "b", {}}}}}));
    // The 2 left over numbers the first example, and true takes the labels from the version.
    EXPECT_EQ(syntax_tree(page, true, counter, syntax_patterns::as_items),
              (items{{"2.v:a", "a", {}}, {"v:P", "p", {{"1.v:b", "b", {}}}}}));
}

TEST(SyntaxTree, AMissingTextLeavesTheLabelEmpty) {
    QVariantMap example = node("syntaxitem", "", "a");
    // An invalid variant stands for a missing text; the label then lacks even the "4." of the
    // counter.
    example["chinese"] = QVariant();
    int counter = 4;
    EXPECT_EQ(syntax_tree({example}, false, counter, syntax_patterns::as_items),
              (items{{"", "a", {}}}));
}

TEST(SyntaxPageCalls, IdsGoInAsScriptStringsAndLayersByName) {
    // Inside double quotes the apostrophe stays as it is, while the backslash and the quote each
    // get a backslash.
    EXPECT_EQ(goto_position_script("a'b\\c\""), "GotoPosition(\"a'b\\\\c\\\"\");");
    // An unknown type gives an empty script, which the window takes as nothing to run.
    const struct {
        const char *type, *state, *script;
    } cases[] = {{"Pinyin", "TRUE", "StensShowState('PY',1);"},
                 {"version", "false", "StensShowState('WW',0);"},
                 {"chinese", "", "StensShowState('ZW',0);"},
                 {"translation", "true", ""},
                 {"hidepinyin", "true", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(show_state_script(c.type, c.state), QString::fromUtf8(c.script)) << c.type;
}

} // namespace
