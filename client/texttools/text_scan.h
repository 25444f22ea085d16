#pragma once

#include "client/texttools/lookup_table.h"
#include "platform/core/string_functions.h"

#include <QString>
#include <vector>

// The scans of the text tools, without a window: each cuts the text from
// left to right into the longest pieces its table knows (pieces of
// `ch_length` characters down to 1 at every position, shorter where the text
// ends) and moves on by the length it tried last. A piece never begins or
// ends inside a Latin token (letters and digits, and the marks - + . / :
// between two of them), so a Latin word is a word of a table only as a
// whole; Latin alone is a word only as a token of two or more characters
// that touches Chinese text. The dictionary's words marked as found by the
// search only (`search_only_mark` in its column `self`) are passed over, and
// so is a word where a word that its column `self` names after
// `passed_over_before_mark` starts inside it and goes on past its end, or
// right after a character it names after `passed_over_after_mark`.
// Lengths count UTF-16 code units; a length below 1 counts as 1.

// The columns of the two tables, in file order. The dictionary's `self`
// holds no text for the learner: the generator writes there the marks of
// the longest match (`client/app/search_only_mark.h`), empty for most words,
// `search_only_mark` for a word the cut always passes over, or
// `passed_over_before_mark` and the words that make the cut pass over this
// one where they start inside it and go on past its end, then
// `passed_over_after_mark` and the characters after which it does so.
QStringList dictionary_columns();
QStringList pinyin_columns();

long segmentation_length(long ch_length);

// One line per piece: its reading in brackets, its readings numbered with
// circled numbers, or empty brackets for a character the table lacks; a line
// break of the text as an entry of its own, blanks as nothing.
QString pinyin_of_text(const QString& txt, const lookup_table& pinyin, long ch_length);

// One line per dictionary word: the word, a full-width colon and the
// meanings of its shown rows (`shown_rows`), each once (`meanings_once`),
// with "/" turned into ";", numbered when it has several rows;
// characters the dictionary lacks are left out. `key_column` is
// "chinese_pharse", or "big5" for a traditional text.
QString translation_of_text(const QString& txt, const lookup_table& dictionary,
                            QStringView key_column, long ch_length);

// The shown dictionary rows (`shown_rows`) of each word found, in the order
// of the text: a word counts when its first shown row has a meaning.
std::vector<std::vector<long>> analysis_of_text(const QString& txt, const lookup_table& dictionary,
                                                QStringView key_column, long ch_length);

// The circled number of the n-th reading or entry (from 1): ①, ②, ...
QChar circled_number(int n);
