#include "client/texttools/dictionary_search.h"

#include <QRegularExpression>
#include <algorithm>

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
        const int english = dictionary.column_number(u"english_pharse");
        const QString upper = keyword.toUpper();
        const QString meaning = u'/' + upper + u'/';
        const QString beginning = upper + u' ';
        rows = dictionary.rows_where([&](long row) {
            const auto text = dictionary.item(row, english);
            return text &&
                   (text->toString().toUpper().contains(meaning) || text->startsWith(beginning));
        });
        break;
    }
    case search_kind::pinyin: {
        const int pinyin = dictionary.column_number(u"chinese_pinyin");
        // "$" of the pattern means the end of the text, not a line end.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(pinyin_pattern(keyword).chopped(1).mid(1)));
        rows = dictionary.rows_where([&](long row) {
            const auto text = dictionary.item(row, pinyin);
            return text && pattern.match(text->toString().toUpper()).hasMatch();
        });
        break;
    }
    }
    std::stable_sort(rows.begin(), rows.end(), [&](long a, long b) {
        return dictionary.item(a, phrase).value_or(QStringView()) >
               dictionary.item(b, phrase).value_or(QStringView());
    });
    return rows;
}
