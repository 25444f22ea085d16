#include "speech/entry_table.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using vocalith::EntryTable;
using vocalith::find_text;

std::ptrdiff_t plain_search(std::u16string_view text, std::u16string_view pattern) {
    const std::size_t found = pattern.empty() ? std::u16string_view::npos : text.find(pattern);
    return found == std::u16string_view::npos ? -1 : static_cast<std::ptrdiff_t>(found);
}

TEST(FindText, FindsTheFirstPlaceAsAPlainSearchWould) {
    struct Case {
        std::u16string_view text;
        std::u16string_view pattern;
        std::ptrdiff_t expected;
    };
    const Case cases[] = {
        {u"a你好b你好", u"你好", 1},
        {u"", u"你好", -1},
        {u"你", u"你好", -1},
        {u"\u4E00\u5B00\u4E00\u5B00\u5B00", u"\u5B00\u5B00", 3}, // both low bytes 0x00
        {u"\u5B00\u4E00", u"\u4E00\u4E00", -1},
        {u"abc", u"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find_text(c.text, c.pattern), c.expected) << std::u16string(c.text).size();
}

TEST(FindText, AgreesWithAPlainSearchWhereLowBytesCollide) {
    // Units that share their low byte stress the shifts of the search.
    const char16_t units[] = {0x4E00, 0x5B00, 0x0000 + 'a', 0x4E01, 0x5B01};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> unit(0, 4);
    for (int round = 0; round < 2000; ++round) {
        std::u16string text(random() % 40, u' ');
        std::u16string pattern(1 + random() % 4, u' ');
        for (char16_t& c : text)
            c = units[unit(random)];
        for (char16_t& c : pattern)
            c = units[unit(random)];
        ASSERT_EQ(find_text(text, pattern), plain_search(text, pattern)) << "round " << round;
    }
}

TEST(EntryTable, LooksUpKeysAsTheLineSearchFindsThem) {
    const std::u16string value_99 = std::u16string(200, u'x');
    const EntryTable table(u"好\tfirst line\r\n"
                           u"你好\tni3 hao3\r\n"
                           u"中\tzhong1\r\n"
                           u"中\tzhong4\r\n"
                           u"空\t\r\n"
                           u"长\t" +
                           value_99 +
                           u"\r\n"
                           u"好\thao3\r\n"
                           u"尾\twei3");
    struct Case {
        std::u16string_view key;
        std::optional<std::u16string> expected;
    };
    const Case cases[] = {
        {u"好", u"hao3"},   // the first line is never found, a later one is
        {u"中", u"zhong1"}, // the first of two lines wins
        {u"你好", u"ni3 hao3"},
        {u"你", std::nullopt},                 // a key matches the whole word only
        {u"空", u""},                          // an empty value, not the next line
        {u"长", std::u16string(99 - 2, u'x')}, // cut by the 99-character window
        {u"尾", u"wei3"},                      // the window stops at the end of the text
        {u"", std::nullopt},
        {u"zhong1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.lookup(c.key), c.expected) << std::u16string(c.key).size();
}

TEST(EntryTable, TheTextEndsAtItsFirstZero) {
    const EntryTable table(std::u16string(u"\r\n甲\tjia3\r\n") + u'\0' + u"乙\tyi3\r\n");
    EXPECT_EQ(table.lookup(u"甲"), u"jia3");
    EXPECT_EQ(table.lookup(u"乙"), std::nullopt);
}

// The lookup as a search for CR LF + key + TAB over the whole text.
std::optional<std::u16string> searched_lookup(std::u16string_view text, std::u16string_view key) {
    if (key.empty())
        return std::nullopt;
    const std::ptrdiff_t found = find_text(text, u"\r\n" + std::u16string(key) + u"\t");
    if (found < 0)
        return std::nullopt;
    std::u16string_view entry = text.substr(found + 2, 99);
    if (const std::size_t tab = entry.find(u'\t'); tab != entry.npos && tab > 0)
        entry.remove_prefix(tab + 1);
    if (const std::size_t end = entry.find(u"\r\n"); end != entry.npos)
        entry = entry.substr(0, end);
    return std::u16string(entry);
}

TEST(EntryTable, GivesExactlyWhatTheLineSearchGives) {
    // Texts and keys of line breaks, TABs and a few letters, keys holding
    // breaks and TABs among them.
    const char16_t units[] = {u'\r', u'\n', u'\t', u'a', u'b', u'\u4E00'};
    std::mt19937 random(11);
    std::uniform_int_distribution<int> unit(0, 5);
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(random() % 60, u' ');
        std::u16string key(1 + random() % 3, u' ');
        for (char16_t& c : text)
            c = units[unit(random)];
        for (char16_t& c : key)
            c = units[unit(random)];
        const EntryTable table(text);
        ASSERT_EQ(table.lookup(key), searched_lookup(text, key)) << "round " << round;
    }
}

} // namespace
