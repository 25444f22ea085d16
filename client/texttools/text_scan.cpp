/*
 * Turns the pieces of the shared cut into what the tools show: a pinyin text, a translation text
 * and lists of dictionary rows. The translation and the analysis walk `words_of_text`, the pinyin
 * walks `readings_of_text`; each loop goes through the pieces once, in text order, and keeps no
 * state between calls. How many rows a piece has decides its form: none, one plain entry, or
 * several with circled numbers.
 */
#include "client/texttools/text_scan.h"

#include "client/app/globals.h"
#include "client/app/meanings_once.h"

#include <algorithm>

namespace {

// Appends a row's meanings, each once, without one leading "/" and with
// every "/" as ";"; `closed` ends them with ";" unless they end with "/" or
// ";" already.
void append_meanings(QString& result, QStringView english, bool closed) {
    if (english.startsWith(u'/'))
        english = english.mid(1);
    // Marks where this row's text starts, so that the replacement below leaves a "/" already in
    // `result` alone.
    const qsizetype from = result.size();
    append_meanings_once(result, english);
    // With `closed`, "/line/row" becomes "line;row;", while a trailing "/" is left to turn into
    // the ";" itself, so none is doubled.
    if (closed && !result.endsWith(u'/') && !result.endsWith(u';'))
        result += u';';
    for (qsizetype at = result.indexOf(u'/', from); at >= 0; at = result.indexOf(u'/', at + 1))
        result[at] = u';';
}

} // namespace

QStringList dictionary_columns() {
    return {QStringLiteral("chinese_pharse"),
            QStringLiteral("chinese_pinyin"),
            QStringLiteral("pharse_sort_id"),
            QStringLiteral("dialy_sentence"),
            QStringLiteral("self_memo"),
            QStringLiteral("self"),
            QStringLiteral("english_pharse"),
            QStringLiteral("big5"),
            QStringLiteral("id"),
            QStringLiteral("pharse_id"),
            QStringLiteral("first_letter"),
            QStringLiteral("chinese_pinyin_none")};
}

QStringList pinyin_columns() {
    return {QStringLiteral("word"), QStringLiteral("pinyin1"), QStringLiteral("pinyin2")};
}

QChar circled_number(int n) {
    // U+2460 is ①, so 1 gives ① and 20 gives ⑳; the circled numbers of this run end there.
    return QChar(char16_t(0x2460 + n - 1));
}

QString pinyin_of_text(const QString& txt, const lookup_table& dictionary,
                       const lookup_table& pinyin, QStringView key_column, long ch_length) {
    const int pinyin1 = pinyin.column_number(u"pinyin1");
    QString result;
    for (const text_piece& piece :
         readings_of_text(txt, dictionary, pinyin, key_column, ch_length)) {
        const QStringView text = QStringView(txt).mid(piece.from, piece.length);
        if (without_blanks(text).isEmpty())
            continue;
        result += text;
        if (text == pb_newline) {
            // a line break stands alone
        } else if (piece.rows.size() == 1) {
            // A single row without a reading leaves the word bare, with no brackets.
            if (const auto reading = pinyin.item(piece.rows.front(), pinyin1)) {
                result += u'[';
                result += *reading;
                result += u']';
            }
        } else if (piece.rows.size() > 1) {
            result += QStringLiteral(":[");
            int n = 0;
            for (const long row : piece.rows)
                if (const auto reading = pinyin.item(row, pinyin1)) {
                    // `n` grows only for rows that have a reading, so the numbers show no gaps: 行
                    // gives ":[①A;②B;] ", and two rows without readings give ":[] ".
                    result += circled_number(++n);
                    result += *reading;
                    result += u';';
                }
            result += QStringLiteral("] ");
        } else {
            result += QStringLiteral("[ ]");
        }
        result += g_pinyinfgfh;
    }
    return result;
}

QString translation_of_text(const QString& txt, const lookup_table& dictionary,
                            QStringView key_column, long ch_length) {
    const int english = dictionary.column_number(u"english_pharse");
    QString result;
    for (const text_piece& piece : words_of_text(txt, dictionary, key_column, ch_length)) {
        const QStringView text = QStringView(txt).mid(piece.from, piece.length);
        // Must come before the test for empty rows: a line break has no rows either and would be
        // dropped there.
        if (text == pb_newline) {
            result += pb_newline;
            continue;
        }
        if (piece.rows.empty())
            continue;
        result += text;
        result += u'\uFF1A';
        if (piece.rows.size() == 1) {
            // The item is dereferenced unchecked, which relies on the cut handing out only rows
            // that have a meaning.
            append_meanings(result, *dictionary.item(piece.rows.front(), english), false);
        } else {
            int n = 0;
            for (const long row : piece.rows) {
                result += circled_number(++n);
                append_meanings(result, *dictionary.item(row, english), true);
            }
        }
        result += pb_newline;
    }
    return result;
}

std::vector<std::vector<long>> analysis_of_text(const QString& txt, const lookup_table& dictionary,
                                                QStringView key_column, long ch_length) {
    std::vector<std::vector<long>> words;
    // Taken by non-const reference so that the rows can be moved out of the temporary vector,
    // which lives until the loop ends.
    for (text_piece& piece : words_of_text(txt, dictionary, key_column, ch_length))
        if (!piece.rows.empty())
            words.push_back(std::move(piece.rows));
    return words;
}
