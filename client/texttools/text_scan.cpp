#include "client/texttools/text_scan.h"

#include "client/app/globals.h"
#include "client/app/meanings_once.h"
#include "client/app/search_only_mark.h"
#include "client/texttools/shown_rows.h"

#include <algorithm>

namespace {

// Latin letters and digits make the words of Latin text ("Tom", "MP3").
bool is_latin_or_digit(QChar c) {
    return c.isDigit() || (c.isLetter() && c.script() == QChar::Script_Latin);
}

// Whether the character at `at` belongs to a Latin token: letters and
// digits, and the marks that join two of them (88.02969, Shift+Ctrl+Q,
// D-Bus, 10:30, TCP/IP).
bool in_latin_token(QStringView txt, qsizetype at) {
    if (at < 0 || at >= txt.size())
        return false;
    if (is_latin_or_digit(txt[at]))
        return true;
    static constexpr QStringView joining = u"-+./:";
    return joining.contains(txt[at]) && at > 0 && at + 1 < txt.size() &&
           is_latin_or_digit(txt[at - 1]) && is_latin_or_digit(txt[at + 1]);
}

bool is_han(QStringView txt, qsizetype at) {
    return at >= 0 && at < txt.size() && txt[at].script() == QChar::Script_Han;
}

// Whether the piece of `length` at `from` may be a dictionary word of
// running text. It neither begins nor ends inside a Latin token, so a letter
// of a Latin word, a number or a key name gets none of the slang senses the
// dictionary keeps for letters and numbers ("B", "88"). A piece of Latin
// alone is a word only as a whole token of two or more characters that
// touches Chinese text (OK了, 打110), never a lone letter (选项A). Words
// that join both scripts (T恤, AA制, 卡拉OK) stay words.
bool may_be_word(QStringView txt, qsizetype from, qsizetype length) {
    const auto joined = [&](qsizetype at) {
        return in_latin_token(txt, at - 1) && in_latin_token(txt, at);
    };
    if (joined(from) || joined(from + length))
        return false;
    for (qsizetype at = from; at < from + length; ++at)
        if (!in_latin_token(txt, at))
            return true;
    return length >= 2 && (is_han(txt, from - 1) || is_han(txt, from + length));
}

// The words of a dictionary word's column `self` after the mark `name`, up
// to the other mark, one at a time.
auto marked(QStringView self, QStringView name) {
    const qsizetype from = self.indexOf(name);
    QStringView words = from < 0 ? QStringView() : self.mid(from + name.size());
    for (const QStringView other : {passed_over_before_mark, passed_over_after_mark})
        if (const qsizetype end = words.indexOf(other); end >= 0)
            words = words.left(end);
    return qTokenize(words, u' ', Qt::SkipEmptyParts);
}

// What a scan looks words up in: the table, the column of its keys, the
// column `self` of the dictionary (or -1) and the longest piece tried.
struct scan_table {
    const lookup_table& table;
    int column;
    int self;
    long longest;

    // Whether a word of running text starts inside the `length` characters
    // at `at`, after the first, and goes on past their end (系统 after 关系
    // in 有关系统); a word the cut never takes there does not count: a
    // search-only one (道外 in 知道外面), or one that gives way after the
    // character before it (他人 in 与其他人).
    bool overlapped(QStringView txt, qsizetype at, qsizetype length) const {
        for (qsizetype from = at + 1; from < at + length; ++from)
            for (qsizetype end = at + length + 1; end <= std::min(from + longest, txt.size());
                 ++end)
                if (cut_from_running_text(txt, from,
                                          table.rows_of(column, txt.mid(from, end - from))))
                    return true;
        return false;
    }

    // Whether the rows are those of a word the cut may take at `at`: found,
    // and `taken_at` there.
    bool cut_from_running_text(QStringView txt, qsizetype at, const std::vector<long>& rows) const {
        return !rows.empty() && (self < 0 || taken_at(txt, at, self_of(rows)));
    }

    // The column `self` of a word's first row.
    QStringView self_of(const std::vector<long>& rows) const {
        return table.item(rows.front(), self).value_or(QStringView());
    }

    // Whether the cut may take at `at` the word whose column `self` is
    // `mark`, whatever follows it: not marked search-only (中的 in 文件中的),
    // nor giving way after the character before it (个人 in 两个人).
    static bool taken_at(QStringView txt, qsizetype at, QStringView mark) {
        return mark != search_only_mark && !gives_way_after(txt, at, mark);
    }

    // Whether the word `piece` at `at` gives way there to a word its column
    // `self` names after `passed_over_before_mark`: one that starts inside
    // it and goes on past its end (支持 in 不支持), where no word overlaps
    // that one in turn.
    bool gives_way(QStringView txt, qsizetype at, QStringView piece, QStringView mark) const {
        for (const QStringView word : marked(mark, passed_over_before_mark))
            for (qsizetype start = 1; start < piece.size(); ++start)
                if (word.size() > piece.size() - start && txt.mid(at + start).startsWith(word) &&
                    !overlapped(txt, at + start, word.size()))
                    return true;
        return false;
    }

    // Whether the word at `at` gives way after the character before it: one
    // its column `self` names after `passed_over_after_mark` (两 before 个人).
    static bool gives_way_after(QStringView txt, qsizetype at, QStringView mark) {
        for (const QStringView before : marked(mark, passed_over_after_mark))
            if (at >= before.size() && txt.mid(at - before.size(), before.size()) == before)
                return true;
        return false;
    }

    // The rows of the piece at `at` that the tools may cut from running
    // text: none where it may be no word, nor for a word not `taken_at`
    // there or giving way to a word that follows (不支 in 不支持).
    const std::vector<long>& running_text_rows(QStringView txt, qsizetype at,
                                               QStringView piece) const {
        static const std::vector<long>& none = *new std::vector<long>; // never destroyed
        if (!may_be_word(txt, at, piece.size()))
            return none;
        const std::vector<long>& rows = table.rows_of(column, piece);
        if (self < 0 || rows.empty())
            return rows;
        const QStringView mark = self_of(rows);
        return !taken_at(txt, at, mark) || gives_way(txt, at, piece, mark) ? none : rows;
    }
};

// Cuts `txt` longest piece first; `stops(piece, k, rows)` says whether the
// piece of length k, whose rows in the table are `rows` (`running_text_rows`),
// ends the tries at this position. The column `self` is a column number, or
// -1 for a table without one.
template <class Stops>
void cut_longest_first(const QString& txt, const lookup_table& table, int column, int self,
                       long ch_length, Stops stops) {
    const scan_table scan{table, column, self, segmentation_length(ch_length)};
    const qsizetype count = txt.size();
    qsizetype p = 0;
    while (p < count) {
        long k = scan.longest;
        for (; k >= 1; --k) {
            const QStringView piece = QStringView(txt).mid(p, k);
            if (stops(piece, k, scan.running_text_rows(txt, p, piece)))
                break;
        }
        p += std::max(k, 1L);
    }
}

// Appends a row's meanings, each once, without one leading "/" and with
// every "/" as ";"; `closed` ends them with ";" unless they end with "/" or
// ";" already.
void append_meanings(QString& result, QStringView english, bool closed) {
    if (english.startsWith(u'/'))
        english = english.mid(1);
    const qsizetype from = result.size();
    append_meanings_once(result, english);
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

long segmentation_length(long ch_length) {
    return std::max(ch_length, 1L);
}

QChar circled_number(int n) {
    return QChar(char16_t(0x2460 + n - 1));
}

QString pinyin_of_text(const QString& txt, const lookup_table& pinyin, long ch_length) {
    const int word = pinyin.column_number(u"word");
    const int pinyin1 = pinyin.column_number(u"pinyin1");
    QString result;
    QString entry;
    cut_longest_first(txt, pinyin, word, -1, ch_length,
                      [&](QStringView piece, long k, const std::vector<long>& rows) {
                          entry.clear();
                          if (piece == pb_newline || without_blanks(piece).isEmpty()) {
                              entry = piece.toString();
                          } else {
                              if (rows.size() == 1) {
                                  const auto reading = pinyin.item(rows.front(), pinyin1);
                                  if (!reading) {
                                      if (k > 1)
                                          return false;
                                      entry = piece.toString();
                                  } else {
                                      entry = piece.toString() + u'[' + reading->toString() + u']';
                                  }
                              } else if (rows.size() > 1) {
                                  entry = piece.toString() + QStringLiteral(":[");
                                  int n = 0;
                                  for (const long row : rows)
                                      if (const auto reading = pinyin.item(row, pinyin1))
                                          entry += circled_number(++n) + reading->toString() + u';';
                                  entry += QStringLiteral("] ");
                              } else if (k > 1) {
                                  return false;
                              } else {
                                  entry = piece.toString() + QStringLiteral("[ ]");
                              }
                          }
                          if (!without_blanks(entry).isEmpty())
                              result += entry + g_pinyinfgfh;
                          return true;
                      });
    return result;
}

QString translation_of_text(const QString& txt, const lookup_table& dictionary,
                            QStringView key_column, long ch_length) {
    const int key = dictionary.column_number(key_column);
    const int english = dictionary.column_number(u"english_pharse");
    QString result;
    cut_longest_first(txt, dictionary, key, dictionary.column_number(u"self"), ch_length,
                      [&](QStringView piece, long, const std::vector<long>& found) {
                          if (piece == pb_newline) {
                              result += pb_newline;
                              return true;
                          }
                          const std::vector<long> rows = shown_rows(dictionary, found);
                          if (rows.size() == 1) {
                              const auto text = dictionary.item(rows.front(), english);
                              if (!text)
                                  return false;
                              result += piece;
                              result += u'\uFF1A';
                              append_meanings(result, *text, false);
                              result += pb_newline;
                              return true;
                          }
                          if (rows.empty())
                              return false;
                          result += piece;
                          result += u'\uFF1A';
                          int n = 0;
                          for (const long row : rows)
                              if (const auto text = dictionary.item(row, english)) {
                                  result += circled_number(++n);
                                  append_meanings(result, *text, true);
                              }
                          result += pb_newline;
                          return true;
                      });
    return result;
}

std::vector<std::vector<long>> analysis_of_text(const QString& txt, const lookup_table& dictionary,
                                                QStringView key_column, long ch_length) {
    const int key = dictionary.column_number(key_column);
    const int english = dictionary.column_number(u"english_pharse");
    std::vector<std::vector<long>> words;
    cut_longest_first(txt, dictionary, key, dictionary.column_number(u"self"), ch_length,
                      [&](QStringView piece, long, const std::vector<long>& found) {
                          if (piece == pb_newline)
                              return true;
                          std::vector<long> rows = shown_rows(dictionary, found);
                          if (rows.empty() || !dictionary.item(rows.front(), english))
                              return false;
                          words.push_back(std::move(rows));
                          return true;
                      });
    return words;
}
