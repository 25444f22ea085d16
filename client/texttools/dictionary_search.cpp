#include "client/texttools/dictionary_search.h"

#include "client/texttools/cut_marks.h"
#include "client/texttools/shown_rows.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Calls `meaning` with each meaning that has a "/" on either side.
template <class Each> void for_each_meaning(QStringView english, Each meaning) {
    const qsizetype last = english.lastIndexOf(u'/');
    for (qsizetype at = english.indexOf(u'/'); at >= 0 && at < last;) {
        const qsizetype next = english.indexOf(u'/', at + 1);
        meaning(english.sliced(at + 1, next - at - 1));
        at = next;
    }
}

// A meaning as a translation search compares it, into `kept`: its notes in
// parentheses set aside ("cat (CL:只 (zhī))" is "cat"), blanks as one
// (as `simplified`), in upper case. The dictionary's meanings go through
// here once each when it is indexed, so `kept` is reused and plain ASCII
// needs no other text.
void searched_meaning(QStringView meaning, QString& kept) {
    kept.resize(0);
    int depth = 0;
    bool blank = true; // at the start, or after a blank
    bool ascii = true;
    for (const QChar c : meaning) {
        if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth > 0) {
            --depth;
        } else if (depth == 0) {
            if (c.isSpace()) {
                if (!blank)
                    kept += u' ';
                blank = true;
                continue;
            }
            ascii = ascii && c.unicode() < 0x80;
            kept += ascii && c >= u'a' && c <= u'z' ? QChar(c.unicode() - 0x20) : c;
            blank = false;
        }
    }
    if (kept.endsWith(u' '))
        kept.chop(1);
    if (!ascii)
        kept = std::move(kept).toUpper();
}

QString searched_meaning(QStringView meaning) {
    QString kept;
    searched_meaning(meaning, kept);
    return kept;
}

// A meaning that is only notes ("(horse)") has nothing left to be found by:
// an empty keyword finds only an empty meaning ("//").
bool searchable(QStringView meaning, QStringView kept) {
    return !kept.isEmpty() || meaning.isEmpty();
}

// The keys of the translation search: each meaning as searched, and each
// beginning of the meanings, as stored, before a blank while it is in
// upper case (only such a beginning can equal an upper-cased keyword).
void meaning_keys(const lookup_table& dictionary, long row,
                  const std::function<void(QStringView)>& add) {
    const auto english = dictionary.item(row, dictionary.column_number(u"english_pharse"));
    if (!english)
        return;
    QString kept;
    for_each_meaning(*english, [&](QStringView meaning) {
        searched_meaning(meaning, kept);
        if (searchable(meaning, kept))
            add(kept);
    });
    for (qsizetype at = 0; at < english->size() && english->at(at).toUpper() == english->at(at);
         ++at)
        if (english->at(at) == u' ')
            add(english->first(at));
}

// A pinyin as the pinyin search narrows it down: in upper case, without
// tone digits 0 to 4 and blanks, which the pattern leaves optional.
QString bare_pinyin(QStringView pinyin) {
    QString bare = pinyin.toString().toUpper();
    bare.removeIf([](QChar c) { return c == u' ' || (c >= u'0' && c <= u'4'); });
    return bare;
}

void pinyin_keys(const lookup_table& dictionary, long row,
                 const std::function<void(QStringView)>& add) {
    if (const auto pinyin = dictionary.item(row, dictionary.column_number(u"chinese_pinyin")))
        add(bare_pinyin(*pinyin));
}

bool finds_by_translation(const lookup_table& dictionary, long row, const QString& upper) {
    const auto english = dictionary.item(row, dictionary.column_number(u"english_pharse"));
    if (!english)
        return false;
    bool found = english->startsWith(upper + u' ');
    for_each_meaning(*english, [&](QStringView meaning) {
        if (!found) {
            const QString kept = searched_meaning(meaning);
            found = searchable(meaning, kept) && kept == upper;
        }
    });
    return found;
}

} // namespace

QString pinyin_pattern(const QString& keyword) {
    QString pattern;
    for (const QString& piece : keyword.split(u' '))
        pattern += QRegularExpression::escape(piece.toUpper()) + QStringLiteral("[0-4]? ?");
    return u'^' + pattern + u'$';
}

std::vector<long> search_rows(const lookup_table& dictionary, search_kind kind,
                              const QString& keyword) {
    const int phrase = dictionary.column_number(u"chinese_pharse");
    std::vector<long> rows;
    switch (kind) {
    case search_kind::chinese:
        rows = dictionary.rows_of(phrase, keyword);
        break;
    case search_kind::translation: {
        const QString upper = keyword.toUpper();
        rows = dictionary.rows_keyed(meaning_keys, upper);
        std::erase_if(rows,
                      [&](long row) { return !finds_by_translation(dictionary, row, upper); });
        break;
    }
    case search_kind::pinyin: {
        const int pinyin = dictionary.column_number(u"chinese_pinyin");
        // "$" of the pattern means the end of the text, not a line end.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(pinyin_pattern(keyword).chopped(1).mid(1)));
        rows = dictionary.rows_keyed(pinyin_keys, bare_pinyin(keyword));
        std::erase_if(rows, [&](long row) {
            const auto text = dictionary.item(row, pinyin);
            return !text || !pattern.match(text->toString().toUpper()).hasMatch();
        });
        break;
    }
    }
    rows = shown_rows(dictionary, rows);
    std::stable_sort(rows.begin(), rows.end(), [&](long a, long b) {
        return dictionary.item(a, phrase).value_or(QStringView()) >
               dictionary.item(b, phrase).value_or(QStringView());
    });
    return rows;
}

void index_for_search(const lookup_table& dictionary,
                      const lookup_table::given_up_check& given_up) {
    dictionary.prepare_rows_of(dictionary.column_number(u"chinese_pharse"), given_up);
    dictionary.prepare_rows_keyed(meaning_keys, given_up);
    dictionary.prepare_rows_keyed(pinyin_keys, given_up);
    if (!given_up || !given_up())
        marks_of(dictionary);
}
