/*
 * Checks the position shift on worked values, on null and empty text, and by round trips through
 * encoding and decoding.
 */
#include "client/app/password_text.h"

#include <gtest/gtest.h>

namespace {

// Positions count from 1: a + 1 is b, b + 2 is d, c + 3 is f. A null text decodes to an empty one
// that is not null.
TEST(PasswordText, ShiftsEachCharacterByItsPosition) {
    EXPECT_EQ(string_encode("abc"), "bdf");
    EXPECT_EQ(string_decode("bdf"), "abc");
    EXPECT_EQ(string_encode(""), "");
    EXPECT_FALSE(string_decode(QString()).isNull());
    EXPECT_EQ(string_decode(QString()), "");
}

TEST(PasswordText, DecodingGivesBackWhatEncodingStored) {
    QString printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += QChar(c);
    for (int length : {1, 2, 40})
        for (int start = 0; start + length <= printable.size(); start += 7) {
            const QString password = printable.mid(start, length);
            EXPECT_EQ(string_decode(string_encode(password)), password);
        }
    // Codes near the ends of the 16-bit range wrap around and still come back.
    const QString edges = QString(QChar(0xFFFF)) + QChar(0x7FFF) + QChar(0x0001) + "密码";
    // The first code, 0xFFFF + 1, wraps to 0x0000, so an encoded text can hold a null character.
    EXPECT_EQ(string_decode(string_encode(edges)), edges);
}

} // namespace
