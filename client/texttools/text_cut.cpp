#include "client/texttools/text_cut.h"

#include "client/app/globals.h"
#include "client/app/search_only_mark.h"
#include "client/texttools/cut_marks.h"
#include "client/texttools/neighbour_readings.h"
#include "client/texttools/shown_rows.h"

#include <algorithm>
#include <functional>
#include <utility>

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

// Whether `at` falls between the two halves of a character outside the Basic
// Multilingual Plane (𬌗), where no piece may begin or end.
bool inside_character(QStringView txt, qsizetype at) {
    return at > 0 && at < txt.size() && txt[at - 1].isHighSurrogate() && txt[at].isLowSurrogate();
}

} // namespace

qsizetype character_length(QStringView txt, qsizetype at) {
    return inside_character(txt, at + 1) ? 2 : 1;
}

namespace {

bool is_han(QStringView txt, qsizetype at) {
    return at >= 0 && at < txt.size() && txt[at].script() == QChar::Script_Han;
}

// Whether the piece of `length` at `from` may be a dictionary word of
// running text. It neither begins nor ends inside a Latin token, so a letter
// of a Latin word or a key name gets none of the slang senses the dictionary
// keeps for letters ("B"). A piece of Latin alone is a word only as a whole
// token of two or more characters that touches Chinese text (OK了), never a
// lone letter (选项A) nor a number (88星座, 要120分: the dictionary's rows
// for numbers are slang). Words that join both scripts (T恤, AA制, 卡拉OK)
// stay words.
bool may_be_word(QStringView txt, qsizetype from, qsizetype length) {
    const auto joined = [&](qsizetype at) {
        return in_latin_token(txt, at - 1) && in_latin_token(txt, at);
    };
    if (joined(from) || joined(from + length))
        return false;
    for (qsizetype at = from; at < from + length; ++at)
        if (!in_latin_token(txt, at))
            return true;
    const QStringView piece = txt.mid(from, length);
    return length >= 2 &&
           !std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); }) &&
           (is_han(txt, from - 1) || is_han(txt, from + length));
}

// What the cut took right before a piece.
struct word_before {
    bool longer = false; // a word of two characters or more (唯一 before 只有)
    bool verb = false;   // a verb (记, 看), whose aspect particle may follow
    // A word of the cut but a pronoun: an aspect particle may end its word
    // (充满着|力量), not a pronoun's (他着重|点) nor nothing's.
    bool may_take_particle = false;
    // 所 alone, which makes the verb after it a word of its own (所|选|项目).
    bool relative = false;
    // An adverb of degree alone (最, 太), which takes an adjective (最|小|范围).
    bool degree = false;
};

// Whether the cut looks words up in their traditional forms.
bool is_traditional(QStringView key_column) {
    return key_column == u"big5";
}

// The text whose pieces a traditional text's words are looked up by where
// they are not found as written: its variant forms as the dictionary writes
// them (恒星 as 恆星); null for simplified text or where it holds none.
QString standard_forms(const QString& txt, const lookup_table& dictionary, QStringView key_column) {
    return is_traditional(key_column) ? marks_of(dictionary).standard_forms(txt) : QString();
}

// What the cut looks words up in: the table, the column of its keys, the
// marks of the dictionary's column `self` that it reads (or none), the
// longest piece tried and the text's standard forms (`standard_forms`).
// Each rule of the cut is one of its tests.
struct scan_table {
    const lookup_table& table;
    int column;
    int english;
    const cut_marks* marks;
    unsigned rules;
    long longest;
    QStringView standard;

    const cut_marks::word* marks_of(long row) const { return marks ? marks->of(row) : nullptr; }

    // The rows of the word of `length` at `from` in its standard forms, or
    // else as written (周杰倫, not 周傑倫); a variant's own rows only call it
    // a variant (這裏).
    const std::vector<long>& rows_at(QStringView txt, qsizetype from, qsizetype length) const {
        if (!standard.isEmpty())
            if (const std::vector<long>& rows = table.rows_of(column, standard.mid(from, length));
                !rows.empty())
                return rows;
        return table.rows_of(column, txt.mid(from, length));
    }

    // The class of the word of `length` at `at`
    // (`cut_marks::word::word_class`), empty where it has none.
    QStringView class_at(QStringView txt, qsizetype at, qsizetype length = 1) const {
        const std::vector<long>& rows = rows_at(txt, at, length);
        const cut_marks::word* word = rows.empty() ? nullptr : marks_of(rows.front());
        return word ? word->word_class : QStringView();
    }

    QStringView meanings(long row) const {
        return table.item(row, english).value_or(QStringView());
    }

    // Whether the word of `row` is a verb by its first sense or its class (看).
    bool is_verb(long row) const {
        const cut_marks::word* word = marks_of(row);
        return ::is_verb(word ? word->word_class : QStringView(), meanings(row));
    }

    // What the last of `pieces` of `txt` is to the piece after it.
    word_before before_next(QStringView txt, const std::vector<text_piece>& pieces) const {
        if (pieces.empty() || pieces.back().rows.empty())
            return {};
        const text_piece& last = pieces.back();
        const long row = last.rows.front();
        const cut_marks::word* word = marks_of(row);
        const QStringView word_class = word ? word->word_class : QStringView();
        return {last.length > 1, is_verb(row), word_class != pronoun_class,
                txt.mid(last.from, last.length) == u"所", word_class == degree_adverb_class};
    }

    // Whether a word of running text starts inside the `length` characters
    // at `at`, after the first, and goes on past their end (系统 after 关系
    // in 有关系统); a word the cut never takes there does not count: a
    // search-only one (道外 in 知道外面), or one that gives way after the
    // character before it (他人 in 与其他人). With `turns` 1 it counts only a
    // word that no word overlaps in turn, with 2 only one that no such word
    // overlaps (来自 in 将来自用户, where 用户 overlaps 自用), and so on;
    // `counts`, where given, counts only a word (its text and a row) that it
    // accepts.
    bool overlapped(QStringView txt, qsizetype at, qsizetype length, int turns = 0,
                    const std::function<bool(QStringView, long)>& counts = {}) const {
        for (qsizetype from = at + 1; from < at + length; ++from)
            for (qsizetype end = at + length + 1; end <= std::min(from + longest, txt.size());
                 ++end) {
                const QStringView word = txt.mid(from, end - from);
                for (const long row : rows_at(txt, from, end - from))
                    if (taken_at(txt, from, marks_of(row), false) &&
                        (!counts || counts(word, row)) &&
                        (turns == 0 || !overlapped(txt, from, end - from, turns - 1)))
                        return true;
            }
        return false;
    }

    // Whether the cut may take at `at` the word marked `word`, whatever
    // follows it: not search-only (中的 in 文件中的), nor giving way after
    // what stands before it (个人 in 两个人).
    bool taken_at(QStringView txt, qsizetype at, const cut_marks::word* word,
                  bool after_word) const {
        return !word || (!(word->search_only && (rules & search_only_rule)) &&
                         !gives_way_after(txt, at, *word, after_word));
    }

    // Whether the word `piece` at `at` gives way there to a word it names:
    // one that starts inside it and goes on past its end (支持 in 不支持),
    // where no word overlaps that one in turn. A word starting with an
    // aspect particle gives way only after a word that may take it
    // (看着|重点, but 着重|点 at a clause's start).
    bool gives_way(QStringView txt, qsizetype at, QStringView piece, const cut_marks::word& word,
                   bool may_take_particle) const {
        if (!(rules & passed_over_before_rule) ||
            (!may_take_particle && class_at(txt, at) == aspect_particle_class))
            return false;
        for (const QStringView before : word.before)
            for (qsizetype start = 1; start < piece.size(); ++start)
                if (before.size() > piece.size() - start &&
                    txt.mid(at + start).startsWith(before) &&
                    !overlapped(txt, at + start, before.size()))
                    return true;
        return false;
    }

    // Whether the word `piece` at `at`, `after_verb`, starts with what may be
    // the verb's aspect particle and gives way to any word that starts
    // inside it and goes on past its end, where no word overlaps that one in
    // turn: traditional text writes the particle 著 as 著名 and 著作 start
    // (記|著|名言, but 採訪|著名|作家).
    bool gives_way_as_particle(QStringView txt, qsizetype at, QStringView piece,
                               bool after_verb) const {
        return after_verb && class_at(txt, at) == aspect_particle_class &&
               gives_way_to_any(txt, at, piece);
    }

    // Whether the word `piece` at `at`, no verb by its first row but after
    // 所 alone, starts with a verb and gives way to any word that starts
    // inside it and goes on past its end, where no word overlaps that one in
    // turn: 所 takes the verb alone (所|选|项目, but 所|选择|的, 所|拥有|的).
    bool gives_way_as_relative_verb(QStringView txt, qsizetype at, QStringView piece,
                                    long first_row, bool relative) const {
        if (!relative || is_verb(first_row))
            return false;
        const std::vector<long>& first = rows_at(txt, at, 1);
        return !first.empty() && is_verb(first.front()) && gives_way_to_any(txt, at, piece);
    }

    // Whether the word `piece` at `at`, right after an adverb of degree,
    // starts with an adjective of one character and ends with a word of the
    // cut of two characters or more: the adverb takes the adjective alone
    // (最|小|范围, but 很|小心).
    bool gives_way_to_degree(QStringView txt, qsizetype at, QStringView piece,
                             bool after_degree) const {
        if (!after_degree || !(rules & passed_over_before_rule))
            return false;
        const qsizetype first = character_length(txt, at);
        return piece.size() - first >= 2 && class_at(txt, at, first) == adjective_class &&
               is_word_at(txt, at + first, piece.size() - first);
    }

    // Whether the word `piece` at `at`, of the first row `first_row`, a word
    // of time whose first character alone is an adverb, gives way to a word
    // it names (`cut_marks::word::before`: a verb) that starts inside it and
    // goes on past its end, where no word overlaps that one in turn but for
    // one overlapped in turn itself: the adverb goes with the verb (将|来自,
    // 将|来自|用户, but 将来|自己).
    bool gives_way_as_adverb(QStringView txt, qsizetype at, QStringView piece,
                             long first_row) const {
        const cut_marks::word* word = marks_of(first_row);
        if (!(rules & passed_over_before_rule) || !word || word->word_class != time_class)
            return false;
        const QStringView first = class_at(txt, at, character_length(txt, at));
        if (first != adverb_class && first != degree_adverb_class)
            return false;
        return overlapped(txt, at, piece.size(), 2, [&](QStringView verb, long) {
            return std::find(word->before.begin(), word->before.end(), verb) != word->before.end();
        });
    }

    // Whether the word `piece` at `at` gives way to any word that starts
    // inside it and goes on past its end, where no word overlaps that one in
    // turn.
    bool gives_way_to_any(QStringView txt, qsizetype at, QStringView piece) const {
        return (rules & passed_over_before_rule) && overlapped(txt, at, piece.size(), 1);
    }

    // Whether the word `piece` at `at`, whose first sense is a verb's or whose
    // first character is a numeral, gives way to a plural with 们 that starts
    // inside it and goes on past its end (伤人 to 人们 in 别伤人们的心, 一哥
    // to 哥们 in 一哥们说); a noun keeps its plural (矮人们).
    bool gives_way_to_plural(QStringView txt, qsizetype at, QStringView piece,
                             long first_row) const {
        if (!(rules & passed_over_before_rule) ||
            (!first_meaning_is_verb(meanings(first_row)) && class_at(txt, at) != numeral_class))
            return false;
        return overlapped(txt, at, piece.size(), 0, [](QStringView word, long) {
            return word.endsWith(u'们') || word.endsWith(u'們');
        });
    }

    // Where a longest match of the words that may be taken, from `from`,
    // first ends a piece at or past `end`, and how many pieces it takes.
    std::pair<qsizetype, int> pieces_until(QStringView txt, qsizetype from, qsizetype end) const {
        int pieces = 0;
        while (from < end) {
            qsizetype length = character_length(txt, from);
            for (qsizetype k = std::min<qsizetype>(longest, txt.size() - from); k > length; --k)
                if (!inside_character(txt, from + k) && is_word_at(txt, from, k)) {
                    length = k;
                    break;
                }
            from += length;
            ++pieces;
        }
        return {from, pieces};
    }

    // Whether a word of running text that the cut may take stands at `at`,
    // `length` characters long.
    bool is_word_at(QStringView txt, qsizetype at, qsizetype length) const {
        if (!may_be_word(txt, at, length))
            return false;
        const std::vector<long>& rows = rows_at(txt, at, length);
        return std::any_of(rows.begin(), rows.end(),
                           [&](long row) { return taken_at(txt, at, marks_of(row), false); });
    }

    // Whether jieba's list counts the word of `length` at `at` as a noun or
    // a verb.
    bool is_counted_word(QStringView txt, qsizetype at, qsizetype length) const {
        const QStringView word_class = class_at(txt, at, length);
        return word_class == noun_class || word_class == verb_class;
    }

    // Whether the word `piece` at `at` gives way to a word that starts inside
    // it and goes on past its end, where that word and what stands before it
    // in the word cut the overlap in fewer pieces than the cut taking `piece`
    // does up to the same place (高|出生率, not 高出|生|率). The longer word
    // is one that jieba's list counts as a noun or a verb, not a phrase that
    // running text seldom means (尽管|他|的, not 尽|管他的).
    bool gives_way_to_fewer_pieces(QStringView txt, qsizetype at, QStringView piece) const {
        if (!(rules & passed_over_before_rule) || piece.size() < 2)
            return false;
        for (qsizetype from = at + 1; from < at + piece.size(); ++from) {
            if (inside_character(txt, from) || (from - at > 1 && !is_word_at(txt, at, from - at)))
                continue;
            for (qsizetype end = at + piece.size() + 1; end <= std::min(from + longest, txt.size());
                 ++end) {
                if (inside_character(txt, end) || !is_word_at(txt, from, end - from) ||
                    !is_counted_word(txt, from, end - from))
                    continue;
                const auto [reached, pieces] = pieces_until(txt, at + piece.size(), end);
                if (reached == end && pieces > 1)
                    return true;
            }
        }
        return false;
    }

    // Whether the word at `at` gives way after the character before it (两
    // before 个人), unless that character ends a longer word of the cut
    // (`after_word`: 唯一只有), or after the word before it (偷偷 before 地上).
    bool gives_way_after(QStringView txt, qsizetype at, const cut_marks::word& word,
                         bool after_word) const {
        if (!(rules & passed_over_after_rule))
            return false;
        for (const QStringView before : word.after)
            if ((before.size() > 1 || !after_word) && at >= before.size() &&
                txt.mid(at - before.size(), before.size()) == before)
                return true;
        return false;
    }

    // The shown rows with a meaning of the piece at `at`, of the words that
    // the cut takes there as words of running text; none where it may be no
    // word. A word is left out that is not `taken_at` there or gives way to a
    // word that follows (不支 in 不支持); `before` is what the cut took
    // right before `at`.
    std::vector<long> word_rows(QStringView txt, qsizetype at, QStringView piece,
                                const word_before& before) const {
        if (!may_be_word(txt, at, piece.size()))
            return {};
        const std::vector<long>& found = rows_at(txt, at, piece.size());
        if (found.empty())
            return {};
        if (gives_way_to_plural(txt, at, piece, found.front()) ||
            gives_way_as_particle(txt, at, piece, before.verb) ||
            gives_way_as_relative_verb(txt, at, piece, found.front(), before.relative) ||
            gives_way_to_fewer_pieces(txt, at, piece) ||
            gives_way_to_degree(txt, at, piece, before.degree) ||
            gives_way_as_adverb(txt, at, piece, found.front()))
            return {};
        std::vector<long> rows = found;
        std::erase_if(rows, [&](long row) {
            const cut_marks::word* word = marks_of(row);
            return word && (!taken_at(txt, at, word, before.longer) ||
                            gives_way(txt, at, piece, *word, before.may_take_particle));
        });
        if (rows.empty())
            return rows;
        std::vector<long> shown = shown_rows(table, rows);
        std::erase_if(shown, [&](long row) { return !table.item(row, english); });
        return shown;
    }
};

} // namespace

long segmentation_length(long ch_length) {
    return std::max(ch_length, 1L);
}

std::vector<text_piece> words_of_text(const QString& txt, const lookup_table& dictionary,
                                      QStringView key_column, long ch_length, unsigned rules) {
    const QString standard = standard_forms(txt, dictionary, key_column);
    const scan_table scan{dictionary,
                          dictionary.column_number(key_column),
                          dictionary.column_number(u"english_pharse"),
                          rules ? &marks_of(dictionary) : nullptr,
                          rules,
                          segmentation_length(ch_length),
                          standard};
    std::vector<text_piece> pieces;
    for (qsizetype p = 0; p < txt.size();) {
        const word_before before = scan.before_next(txt, pieces);
        text_piece piece{p, character_length(txt, p), {}};
        for (long k = scan.longest; k > piece.length; --k) {
            const QStringView tried = QStringView(txt).mid(p, k);
            if (tried.size() < k || inside_character(txt, p + k))
                continue;
            if (tried == pb_newline) {
                piece.length = k;
                break;
            }
            if (std::vector<long> rows = scan.word_rows(txt, p, tried, before); !rows.empty()) {
                piece.length = k;
                piece.rows = std::move(rows);
                break;
            }
        }
        if (piece.rows.empty() && piece.length == character_length(txt, p))
            piece.rows = scan.word_rows(txt, p, QStringView(txt).mid(p, piece.length), before);
        p += piece.length;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

std::vector<text_piece> readings_of_text(const QString& txt, const lookup_table& dictionary,
                                         const lookup_table& pinyin, QStringView key_column,
                                         long ch_length, unsigned rules) {
    const int word = pinyin.column_number(u"word");
    const int numbered = pinyin.column_number(u"pinyin2");
    const QString standard = standard_forms(txt, dictionary, key_column);
    // The readings of the piece of `length` at `from`, as written or else in
    // its standard forms.
    const auto rows_at = [&](qsizetype from, qsizetype length) -> const std::vector<long>& {
        const std::vector<long>& written = pinyin.rows_of(word, QStringView(txt).mid(from, length));
        return written.empty() && !standard.isEmpty()
                   ? pinyin.rows_of(word, QStringView(standard).mid(from, length))
                   : written;
    };
    std::vector<text_piece> pieces;
    const auto read = [&](qsizetype from, qsizetype length) {
        pieces.push_back({from, length, rows_at(from, length)});
    };
    // Puts first the reading of the last piece read that its neighbours'
    // class gives it.
    const auto read_first = [&](QStringView reading) {
        if (reading.isEmpty())
            return;
        std::vector<long>& rows = pieces.back().rows;
        const auto found = std::find_if(rows.begin(), rows.end(), [&](long row) {
            return pinyin.item(row, numbered)
                       .value_or(QStringView())
                       .compare(reading, Qt::CaseInsensitive) == 0;
        });
        if (found != rows.end())
            std::rotate(rows.begin(), found, found + 1);
    };
    const std::vector<text_piece> words =
        words_of_text(txt, dictionary, key_column, ch_length, rules);
    for (size_t at = 0; at < words.size(); ++at) {
        const text_piece& piece = words[at];
        const QStringView text = QStringView(txt).mid(piece.from, piece.length);
        if (text == pb_newline || !rows_at(piece.from, piece.length).empty()) {
            read(piece.from, piece.length);
            if (piece.length == character_length(txt, piece.from))
                read_first(reading_beside_neighbours(txt, words, at, dictionary));
            continue;
        }
        for (qsizetype at = piece.from; at < piece.from + piece.length;
             at += character_length(txt, at))
            read(at, character_length(txt, at));
    }
    return pieces;
}
