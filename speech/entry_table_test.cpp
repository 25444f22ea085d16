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

TEST(EntryTable, KeysHoldingBreaksMatchAcrossLinesAsTheLineSearchDoes) {
    const std::u16string text = u"好\tfirst line\r\n"
                                u"甲\r\n"
                                u"乙\tyi3\r\n"
                                u"\r\n"
                                u"\t丙\tbing3\r\n"
                                u"甲\r\n"
                                u"乙\tother\r\n";
    const EntryTable table(text);
    struct Case {
        std::u16string_view key;
        std::optional<std::u16string> expected;
    };
    const Case cases[] = {
        {u"甲\r\n乙", u"yi3"},            // in the middle, the first of two lines
        {u"\r\n\t丙", u"丙\tbing3"},      // at the start: from an empty line on
        {u"\t丙", u"\t丙\tbing3"},        // a TAB at index 0 is not skipped
        {u"乙\tyi3\r\n\r\n", u"yi3"},     // at the end
        {u"甲", std::nullopt},            // its line holds no TAB
        {u"甲\r\n乙\tyi3", std::nullopt}, // the next line does not start with TAB
        {u"\r\n乙", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.lookup(c.key), c.expected) << std::u16string(c.key).size();
        EXPECT_EQ(table.lookup(c.key), searched_lookup(text, c.key));
    }
}

TEST(EntryTable, EveryCandidateOfALessonWithBreaksGivesWhatTheLineSearchGives) {
    const std::u16string lexicon = u"\uFEFFword\tpinyin\r\n"
                                   u"你\tni3\r\n"
                                   u"好\r\n"
                                   u"你好\tni3 hao3\r\n"
                                   u"\r\n"
                                   u"\t你\tni3\r\n"
                                   u"学习\txue2 xi2\r\n"
                                   u"习\r\n\r\n";
    const std::u16string lesson = u"你好\r\n\t学习\r\n\r\n你\t好\r\n习\r\n\r\n\t你\r\n";
    const EntryTable table(lexicon);
    const std::u16string_view text(lesson);
    for (std::size_t position = 0; position < text.size(); ++position) {
        for (std::size_t n = 1; n <= 5 && position + n <= text.size(); ++n) {
            const std::u16string_view candidate = text.substr(position, n);
            ASSERT_EQ(table.lookup(candidate), searched_lookup(lexicon, candidate))
                << "at " << position << ", " << n << " characters";
        }
    }
}

TEST(EntryTable, GivesExactlyWhatTheLineSearchGives) {
    // Texts of line breaks, TABs and a few letters; keys of up to five of
    // them, half of them taken from a line start of the text so that keys
    // holding breaks and TABs at their start, middle and end are found too.
    const std::u16string_view pieces[] = {u"\r\n", u"\r\n", u"\r", u"\n",
                                          u"\t",   u"a",    u"b",  u"\u4E00"};
    const char16_t units[] = {u'\r', u'\n', u'\t', u'a', u'b', u'\u4E00'};
    std::mt19937 random(11);
    for (int round = 0; round < 5000; ++round) {
        std::u16string text;
        for (std::size_t count = random() % 30; count > 0; --count)
            text += pieces[random() % std::size(pieces)];
        std::u16string key(1 + random() % 5, u' ');
        for (char16_t& c : key)
            c = units[random() % std::size(units)];
        const std::size_t line = text.find(u"\r\n", random() % (text.size() + 1));
        if (random() % 2 == 0 && line != std::u16string::npos)
            key = text.substr(line + 2, key.size());
        const EntryTable table(text);
        ASSERT_EQ(table.lookup(key), searched_lookup(text, key)) << "round " << round;
    }
}

} // namespace
