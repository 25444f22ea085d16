#pragma once

#include "client/texttools/lookup_table.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// The marks of the dictionary's column `self` (`client/app/search_only_mark.h`),
// read once per table into what the cut asks of a word: whether the cut
// passes over it always, the words it gives way to where one starts inside
// it and goes on past its end, and the characters after which it gives way;
// the dictionary's traditional forms of the variants that traditional text
// writes; and, for the pinyin tool, the word's class (`verb_class`, `noun_class`).
// A word's marks are those of its first row, and hold for all its rows: a
// traditional form may find the rows of several words (合著 those of 合着
// and of 合著), each with its own marks. The texts are views into the table.
class cut_marks {
  public:
    struct word {
        bool search_only = false;
        std::vector<QStringView> before;
        std::vector<QStringView> after;
        QStringView word_class;
    };

    explicit cut_marks(const lookup_table& dictionary);

    // The marks of the word of `row`, or null for a word without any (most
    // words).
    const word* of(long row) const;

    // `text` with each variant form of a character that traditional text
    // writes (恒) as the dictionary's traditional form (恆), character for
    // character in place; null where it holds none.
    QString standard_forms(QStringView text) const;

  private:
    std::vector<word> m_words;
    QHash<char16_t, char16_t> m_standard_form;
    // Per row, 1 + its word's place in `m_words`, or 0 for a word without
    // marks: the cut asks for every row it finds, so a plain array.
    std::vector<std::uint32_t> m_word_of_row;
};

// Whether the meanings of a dictionary row ("/to record/...") start with a
// verb's.
bool first_meaning_is_verb(QStringView meanings);

// Whether a word is a verb by its class (`cut_marks::word::word_class`) or
// its first meaning (记, "to record", which jieba counts as a noun).
bool is_verb(QStringView word_class, QStringView meanings);

// The dictionary's marks, read at the first call for its rows; a worker that
// reads the table calls it once, so that the window thread never does.
const cut_marks& marks_of(const lookup_table& dictionary);
