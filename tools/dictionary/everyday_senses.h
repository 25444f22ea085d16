#pragma once

#include <QString>
#include <vector>

// The reviewed table of everyday senses (everyday_senses.txt beside the
// generator): for a frequent word whose CC-CEDICT entries start with a rare
// sense, the reading and the meaning a learner most often means by it.
struct everyday_sense {
    QString word;    // simplified
    QString pinyin;  // as the dictionary writes it ("hou4", "dong1 xi0")
    QString meaning; // one meaning of that row, exactly as the dictionary writes it
};

// One "word<TAB>pinyin<TAB>meaning" a line; blank lines and lines starting
// with "#" are comments. Ends the program with a message when the file
// cannot be read or a line is not of that form.
std::vector<everyday_sense> read_everyday_senses(const QString& path);
