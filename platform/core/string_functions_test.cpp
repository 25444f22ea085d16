/*
 * Pins the edge cases of the string helpers: positions at and past the end, null and empty texts,
 * codes with the top bit set, and texts that are no number.
 */
#include "platform/core/string_functions.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, PositionsCountFromOne) {
    EXPECT_EQ(mid_part("abcdef", 2, 3), "bcd");
    EXPECT_EQ(mid_part("abc", 3, 10), "c");
    EXPECT_EQ(mid_part("abc", 4, 1), "");
    EXPECT_TRUE(mid_part(QString(), 1, 1).isNull());
    EXPECT_EQ(find_position_from("a&b&c", "&", 1), 2);
    // The search starts after the first "&" at 2, and the result still counts from the start of
    // the text.
    EXPECT_EQ(find_position_from("a&b&c", "&", 3), 4);
    EXPECT_EQ(find_position_from("a&b&c", "&", 5), 0);
    EXPECT_EQ(find_position_from("abc", "", 1), 0);
    EXPECT_EQ(find_position("abc", "A"), 0);
    EXPECT_EQ(last_position("a.b.c", "."), 4);
    EXPECT_EQ(replace_part("abcdef", 2, 3, "X"), "aXef");
    EXPECT_EQ(left_part("abc", 2), "ab");
    EXPECT_EQ(right_part("abc", 2), "bc");
}

TEST(Strings, CodesAndNumbers) {
    EXPECT_EQ(char_code("a"), 97);
    // 0x8000 is the lowest code that turns negative; the next check takes it back.
    EXPECT_EQ(char_code(QString(QChar(0x8000))), -32768);
    EXPECT_EQ(char_from_code(-32768), QString(QChar(0x8000)));
    EXPECT_EQ(char_from_code(0x4E2D), "中");
    for (auto [text, value] :
         {std::pair{"4", 4L}, {" 12 ", 12L}, {"-480", -480L}, {"", 0L}, {"abc", 0L}, {"12abc", 0L}})
        EXPECT_EQ(to_long(QString::fromUtf8(text)), value) << text;
    EXPECT_EQ(to_string(-480), "-480");
}

} // namespace
