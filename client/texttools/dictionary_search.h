#pragma once

#include "client/texttools/lookup_table.h"

#include <QString>
#include <vector>

// The dictionary search of the side panel without its window: which rows a
// keyword finds. Each kind is a typed test, never an expression text, so a
// quote or a pattern character in the keyword is only a character.
enum class search_kind { chinese = 1, translation = 2, pinyin = 3 };

// The pattern a pinyin keyword is matched with, the column in upper case:
// each blank-separated piece (two blanks give an empty piece) followed by an
// optional tone digit 0 to 4 and an optional blank, anchored at both ends;
// the pieces are upper-cased and their pattern characters escaped.
QString pinyin_pattern(const QString& keyword);

// The shown rows (`shown_rows`) the keyword finds, sorted by phrase in
// descending order (rows of one phrase keep their file order):
// - chinese: the phrase equals the keyword;
// - translation: one of the meanings between "/" separators, with its notes
//   in parentheses set aside and its blanks as one, equals the keyword in
//   upper case, or the meanings begin with the upper-cased keyword and a
//   blank;
// - pinyin: the pinyin matches `pinyin_pattern`.
// The translation and the pinyin search look rows up in indexes of the
// dictionary, not row by row.
std::vector<long> search_rows(const lookup_table& dictionary, search_kind kind,
                              const QString& keyword);

// Builds the indexes `search_rows` and the scans look into, and reads the
// cut's marks (`marks_of`), for a dictionary just read: otherwise the first
// search or cut does. Those given up are built by the first search or cut.
void index_for_search(const lookup_table& dictionary,
                      const lookup_table::given_up_check& given_up = {});
