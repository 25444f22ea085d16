/*
 * Scores a converter against the dictionary in two ways: by character over its pairs of forms, and
 * by whole word over the most frequent words of a list. Both read the `big5` cells as the right
 * answers, and neither changes the converter or the table.
 */
#include "client/texttools/testing/conversion_measure.h"

#include <QFile>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString cell(const lookup_table& dictionary, long row, QStringView column) {
    return dictionary.item(row, column).value_or(u"").toString();
}

} // namespace

conversion_score score_on_pairs(const class_isnconvert& convert, const lookup_table& dictionary) {
    conversion_score score;
    for (long row = 0; row < dictionary.row_count(); ++row) {
        const QString s = cell(dictionary, row, u"chinese_pharse");
        const QString t = cell(dictionary, row, u"big5");
        // Characters are compared by position, which means nothing where the two forms differ in
        // length.
        if (s.size() != t.size())
            continue;
        const QString big5 = convert.tobig5(s);
        const QString jianti = convert.tojianti(t);
        for (qsizetype i = 0; i < s.size(); ++i) {
            ++score.characters;
            // A comparison adds 1 or 0, so each total counts matches; the results are indexed by
            // the source's positions and must be as long as the source.
            score.to_traditional += big5[i] == t[i];
            score.to_simplified += jianti[i] == s[i];
        }
    }
    return score;
}

double share_of_frequent_words_right(const class_isnconvert& convert,
                                     const lookup_table& dictionary, const QString& frequency_list,
                                     int count) {
    QFile file(frequency_list);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const int phrase = dictionary.column_number(u"chinese_pharse");
    std::vector<std::pair<long, QString>> words; // (minus the count, word)
    while (!file.atEnd()) {
        const QStringList fields = QString::fromUtf8(file.readLine()).split(u' ');
        if (fields.size() >= 2 && fields[0].size() > 1 &&
            !dictionary.rows_of(phrase, fields[0]).empty())
            words.emplace_back(-fields[1].toLong(), fields[0]);
    }
    // Counts are stored negated, so ascending order puts the most frequent first: 50 and 900
    // become -50 and -900, and -900 leads. Words with equal counts keep the list's order.
    std::stable_sort(words.begin(), words.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    words.resize(std::min(words.size(), size_t(count)));
    long right = 0;
    for (const auto& [minus_count, word] : words) {
        const QString converted = convert.tobig5(word);
        const std::vector<long>& rows = dictionary.rows_of(phrase, word);
        // One matching row is enough, as a simplified word may have several traditional forms.
        right += std::any_of(rows.begin(), rows.end(),
                             [&](long row) { return cell(dictionary, row, u"big5") == converted; });
    }
    // With no word to judge the result is -1, as for an unreadable list; 3 right of 4 gives 0.75.
    return words.empty() ? -1 : double(right) / double(words.size());
}
