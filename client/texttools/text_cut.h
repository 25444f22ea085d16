#pragma once

#include "client/texttools/lookup_table.h"

#include <QString>
#include <QStringView>
#include <vector>

// The one cut of running text that the translation, the analysis, the pinyin
// tool and the measuring scripts (through `cut_lines`) share. It cuts the text
// from left to right into the longest words of the dictionary (pieces of
// `ch_length` characters down to 1 at every position, shorter where the text
// ends) and moves on by the length it tried last. A piece is a word where the
// dictionary shows it (`shown_rows`) with a meaning. A piece never begins or
// ends inside a Latin token (letters and digits, and the marks - + . / :
// between two of them), so a Latin word is a word only as a whole; Latin alone
// is a word only as a token of two or more characters, not all digits, that
// touches Chinese text. The words that the column `self` marks (`cut_marks`)
// are passed over: always, where a word it names starts inside it and goes on
// past its end, or right after a character it names. A word whose first sense
// is a verb's gives way to a plural with 们 that starts inside it (伤|人们).
// Lengths count UTF-16 code units, but no piece begins or ends between the two
// halves of a character outside the Basic Multilingual Plane; a length below 1
// counts as 1. A rule of the cut is added here, in `scan_table`, and nowhere
// else (tools/dictionary/CUTTING.md).

// A piece of a text: where it is, and its rows in the table read: for a word,
// those that the tools show; none for a character the table lacks, a line
// break ("\r\n", one piece) or a blank.
struct text_piece {
    qsizetype from = 0;
    qsizetype length = 0;
    std::vector<long> rows;
};

// The marks of the column `self` that the cut reads, as flags: the tools read
// all; measuring and the scripts that print the marks' lists read fewer, to
// compare with the plain longest match or to read a list without its own
// marks.
enum cut_rules : unsigned {
    plain_longest_match = 0,
    search_only_rule = 1, // passed over always
    passed_over_before_rule = 2,
    passed_over_after_rule = 4,
    all_cut_rules = 7,
};

long segmentation_length(long ch_length);

// The UTF-16 length of the whole character at `at` (2 outside the Basic
// Multilingual Plane).
qsizetype character_length(QStringView txt, qsizetype at);

// The pieces of `txt`, in order, covering it whole. `key_column` is
// "chinese_pharse", or "big5" for a traditional text.
std::vector<text_piece> words_of_text(const QString& txt, const lookup_table& dictionary,
                                      QStringView key_column, long ch_length,
                                      unsigned rules = all_cut_rules);

// The pieces that the pinyin tool reads: the words of `words_of_text`, each
// with its rows in the pinyin table; a word that table lacks is read
// character by character, so that no reading crosses the end of a word. A
// character alone reads as the table orders its readings, never as in a
// word the cut passed over there: that word was passed over because the
// character does not belong to it (会 huì, not kuài of 会计, in 会|计算);
// but as its neighbours' class says where it does (`reading_beside_neighbours`:
// 为 wéi in 转换|为|数字).
std::vector<text_piece> readings_of_text(const QString& txt, const lookup_table& dictionary,
                                         const lookup_table& pinyin, QStringView key_column,
                                         long ch_length, unsigned rules = all_cut_rules);
