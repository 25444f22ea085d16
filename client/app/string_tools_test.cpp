/*
 * Tables of inputs and expected results for the string helpers, with null texts and one very long
 * text checked apart from them.
 */
#include "client/app/string_tools.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTools, StringReplace) {
    // The rows cover a replacement that holds the searched text, an empty one, matching by case,
    // and an empty search text, which changes nothing. In "abab" with ab to b, the first step
    // leaves "bab" and the search resumes at 2, so the new b does not join the next match.
    struct Case {
        const char* str;
        const char* find;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},      {"a.b.c", ".", "", "abc"},
        {"abc", "x", "y", "abc"},          {"abc", "A", "y", "abc"},
        {"C:\\a\\b", "\\", "/", "C:/a/b"}, {"abab", "ab", "b", "bb"},
        {"aXbX", "X", "", "ab"},           {"<#savedata#>", "#savedata#", "句子", "<句子>"},
        {"abc", "", "z", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(string_replace(c.str, c.find, c.replacement), c.expected)
            << c.str << " " << c.find;
    EXPECT_TRUE(string_replace(QString(), "a", "b").isNull());
    // The only match stands at position 40001, beyond what a signed 16-bit position can hold.
    const QString long_text = QString(40000, u'a') + "b";
    EXPECT_EQ(string_replace(long_text, "b", "c"), QString(40000, u'a') + "c");
}

TEST(StringTools, StringCompart) {
    struct Case {
        const char* str;
        const char* separator;
        QStringList parts;
    } cases[] = {
        {"a&b&&c&", "&", {"a", "b", "", "c", ""}},
        {"&a", "&", {"", "a"}},
        {"abc", "&", {"abc"}},
        {"", "&", {""}},
        {"1&&2&&&3", "&&", {"1", "2", "&3"}},
        {"1&0&vip&Wang&2026-12-14&0&", "&", {"1", "0", "vip", "Wang", "2026-12-14", "0", ""}},
        {"abc", "", {"abc"}},
    };
    // Separators are taken from the left, so "2&&&3" split at "&&" leaves "&3".
    for (const Case& c : cases)
        EXPECT_EQ(string_compart(c.str, c.separator), c.parts) << c.str;
    // Null gives no parts at all, while the empty text above gives one empty part.
    EXPECT_TRUE(string_compart(QString(), "&").isEmpty());
}

TEST(StringTools, StringTakeFileName) {
    for (auto [name, expected] : {std::pair{"lesson01.txt", "lesson01"},
                                  {"a.b.c", "a.b"},
                                  {"plain", "plain"},
                                  {".ini", ""},
                                  {"dir.v2/file", "dir"}})
        EXPECT_EQ(string_takefilename(name), expected) << name;
    EXPECT_TRUE(string_takefilename(QString()).isNull());
}

} // namespace
