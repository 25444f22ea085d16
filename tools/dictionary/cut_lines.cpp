// Cuts lines as the text tools do, for the measuring scripts beside it: each
// line of standard input (UTF-8) gives one line of output with three fields
// separated by tabs: the words of the tools' cut (`words_of_text`), the
// pieces the pinyin tool reads (`readings_of_text`) and each of those
// pieces' first reading in the pinyin table (empty where it has none), the
// items of each field separated by U+001F. A line should hold neither tabs
// nor U+001F. With --words it reads no input and prints instead the words
// the cut may take, so that the scripts read no mark of the column self
// themselves.
//
// Usage: cut_lines <maindic_English.txt> <pinyin.txt> [--plain]
//                  [--without-before] [--without-after] [--traditional]
// or     cut_lines <maindic_English.txt> <pinyin.txt> --words
//   --words           print a line per row of a word that is not search-only
//                     and has a meaning: the word and its traditional form,
//                     separated by a tab
//   --plain           ignore the marks of the dictionary's column self: the
//                     plain longest match
//   --without-before  ignore the words a word gives way to (the pairs of
//                     overlapping_words.txt)
//   --without-after   ignore the characters after which a word gives way
//                     (passed_over_after.txt)
//   --traditional     look the words up in their traditional forms

#include "client/texttools/cut_marks.h"
#include "client/texttools/text_cut.h"
#include "client/texttools/text_scan.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void print_words(const lookup_table& dictionary) {
    const cut_marks& marks = marks_of(dictionary);
    const int simplified = dictionary.column_number(u"chinese_pharse");
    const int traditional = dictionary.column_number(u"big5");
    const int english = dictionary.column_number(u"english_pharse");
    for (long row = 0; row < dictionary.row_count(); ++row) {
        const cut_marks::word* word = marks.of(row);
        const QStringView meanings = dictionary.item(row, english).value_or(QStringView());
        if ((word && word->search_only) ||
            std::all_of(meanings.begin(), meanings.end(), [](QChar c) { return c == u'/'; }))
            continue;
        std::cout << (dictionary.item(row, simplified).value_or(QStringView()).toString() + u'\t' +
                      dictionary.item(row, traditional).value_or(QStringView()).toString())
                         .toStdString()
                  << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: cut_lines <maindic_English.txt> <pinyin.txt> [--plain] "
                             "[--without-before] [--without-after] [--traditional] | --words\n");
        return 2;
    }
    unsigned rules = all_cut_rules;
    QString key = QStringLiteral("chinese_pharse");
    bool words = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plain") == 0) {
            rules = plain_longest_match;
        } else if (std::strcmp(argv[i], "--without-before") == 0) {
            rules &= ~unsigned(passed_over_before_rule);
        } else if (std::strcmp(argv[i], "--without-after") == 0) {
            rules &= ~unsigned(passed_over_after_rule);
        } else if (std::strcmp(argv[i], "--traditional") == 0) {
            key = QStringLiteral("big5");
        } else if (std::strcmp(argv[i], "--words") == 0) {
            words = true;
        } else {
            std::fprintf(stderr, "cut_lines: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    lookup_table dictionary(dictionary_columns());
    lookup_table pinyin(pinyin_columns());
    if (dictionary.import_file(QString::fromLocal8Bit(argv[1])) == 0 ||
        pinyin.import_file(QString::fromLocal8Bit(argv[2])) == 0) {
        std::fprintf(stderr, "cut_lines: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    if (words) {
        print_words(dictionary);
        return std::cout.flush() ? 0 : 1;
    }
    const int pinyin1 = pinyin.column_number(u"pinyin1");
    const QChar separator(0x1F);
    std::ios::sync_with_stdio(false);
    std::string input;
    while (std::getline(std::cin, input)) {
        const QString line = QString::fromUtf8(input);
        QStringList words;
        for (const text_piece& piece : words_of_text(line, dictionary, key, 4, rules))
            words << line.mid(piece.from, piece.length);
        QStringList pieces;
        QStringList readings;
        for (const text_piece& piece : readings_of_text(line, dictionary, pinyin, key, 4, rules)) {
            pieces << line.mid(piece.from, piece.length);
            readings << (piece.rows.empty()
                             ? QString()
                             : pinyin.item(piece.rows.front(), pinyin1).value_or(u"").toString());
        }
        std::cout << (words.join(separator) + u'\t' + pieces.join(separator) + u'\t' +
                      readings.join(separator))
                         .toStdString()
                  << '\n';
    }
    return std::cout.flush() ? 0 : 1;
}
