#pragma once

#include "client/app/class_isnconvert.h"
#include "client/texttools/lookup_table.h"

#include <QString>

// The conversion measured against CC-CEDICT's own pairs of simplified and
// traditional forms in the generated dictionary.

struct conversion_score {
    long characters = 0;
    long to_traditional = 0; // characters converted right, each way
    long to_simplified = 0;
};

// Every pair of forms of equal length, character by character.
conversion_score score_on_pairs(const class_isnconvert& convert, const lookup_table& dictionary);

// The share of the `count` most frequent words of more than one character
// in a word-frequency list (jieba's dictionary: "word count part-of-speech"
// a line) that the dictionary holds, converted to one of the dictionary's
// traditional forms of the word. Negative when the list cannot be read.
double share_of_frequent_words_right(const class_isnconvert& convert,
                                     const lookup_table& dictionary, const QString& frequency_list,
                                     int count);
