#pragma once

#include "client/texttools/lookup_table.h"
#include "client/texttools/text_cut.h"
#include "platform/core/string_functions.h"

#include <QString>
#include <vector>

// The tools' texts of a text, read from its one cut (`text_cut.h`).

// The columns of the two tables, in file order. The dictionary's `self`
// holds no text for the learner: the generator writes there the marks of
// the longest match (`client/app/search_only_mark.h`), empty for most words,
// `search_only_mark` for a word the cut always passes over, or
// `passed_over_before_mark` and the words that make the cut pass over this
// one where they start inside it and go on past its end, then
// `passed_over_after_mark` and the characters after which it does so.
QStringList dictionary_columns();
QStringList pinyin_columns();

// One line per piece of `readings_of_text`: its reading in brackets, its
// readings numbered with circled numbers, or empty brackets for a character
// the pinyin table lacks; a line break of the text as an entry of its own,
// blanks as nothing. The pieces are the translation's words, so the two never
// disagree on where a word ends.
QString pinyin_of_text(const QString& txt, const lookup_table& dictionary,
                       const lookup_table& pinyin, QStringView key_column, long ch_length);

// One line per dictionary word: the word, a full-width colon and the
// meanings of its rows (`text_piece`), each once (`meanings_once`),
// with "/" turned into ";", numbered when it has several rows;
// characters the dictionary lacks are left out. `key_column` is
// "chinese_pharse", or "big5" for a traditional text.
QString translation_of_text(const QString& txt, const lookup_table& dictionary,
                            QStringView key_column, long ch_length);

// The rows of each dictionary word of the cut (`text_piece`), in the order
// of the text.
std::vector<std::vector<long>> analysis_of_text(const QString& txt, const lookup_table& dictionary,
                                                QStringView key_column, long ch_length);

// The circled number of the n-th reading or entry (from 1): ①, ②, ...
QChar circled_number(int n);
