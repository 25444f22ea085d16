/*
 * Loads a word list once and answers how often a word, a start or an ending occurs. The
 * constructor parses the lines into m_words, then builds two sorted indexes with running sums, one
 * keyed by the words and one by the words reversed. Each query is a binary search plus a
 * subtraction, and an ending is looked up as the start of the reversed text.
 */
#include "tools/gb2big5/word_counts.h"

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Swaps UTF-16 units, not whole characters; keys and queries both pass through here, so they still
// match.
QString reversed(QString text) {
    std::reverse(text.begin(), text.end());
    return text;
}

} // namespace

word_counts::word_counts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u' ');
        // Short lines are skipped; a count that does not parse stays in the list as 0.
        if (fields.size() < 3 || fields[0].isEmpty())
            continue;
        const QString& part = fields[2];
        m_words.push_back({.text = fields[0],
                           .count = fields[1].toLong(),
                           .verb = part.startsWith(u'v'),
                           .preposition = part == u"p",
                           .noun = part == u"n",
                           .person_name = part == u"nr",
                           .pronoun = part == u"r",
                           .aspect_particle = part == u"uz" || part == u"ul" || part == u"ug",
                           .numeral = part == u"m",
                           .adjective = part.startsWith(u'a'),
                           .adverb = part == u"d" || part == u"zg",
                           .complement_particle = part == u"ud",
                           .possessive_particle = part == u"uj",
                           .localizer = part == u"f",
                           .time_word = part == u"t"});
    }
    for (const bool backward : {false, true}) {
        std::vector<std::pair<QString, const word*>> keyed;
        keyed.reserve(m_words.size());
        // The pointers into m_words hold because the vector no longer grows once parsing is done.
        for (const word& w : m_words)
            keyed.emplace_back(backward ? reversed(w.text) : w.text, &w);
        std::sort(keyed.begin(), keyed.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted_keys& sorted = backward ? m_backward : m_forward;
        for (const auto& [key, w] : keyed) {
            sorted.keys.push_back(key);
            // The leading 0 makes sums one longer than keys: counts 5, 2, 7 give 0, 5, 7, 14, and
            // keys 1 to 2 sum to 14 - 5 = 9.
            sorted.sums.push_back(sorted.sums.back() + w->count);
            sorted.verb_sums.push_back(sorted.verb_sums.back() + (w->verb ? w->count : 0));
        }
    }
}

std::pair<long, long> word_counts::sorted_keys::of_start(const QString& start) const {
    const auto first = std::lower_bound(keys.begin(), keys.end(), start);
    // In sorted order the keys sharing a start follow its lower bound without a gap; with no match
    // both ends coincide and the sums are 0.
    const auto last = std::partition_point(
        first, keys.end(), [&](const QString& key) { return key.startsWith(start); });
    const auto from = first - keys.begin();
    const auto to = last - keys.begin();
    return {sums[to] - sums[from], verb_sums[to] - verb_sums[from]};
}

long word_counts::count(const QString& text) const {
    const auto at = std::lower_bound(m_forward.keys.begin(), m_forward.keys.end(), text);
    // For an absent word the search lands on the next greater key, so equality must be checked.
    if (at == m_forward.keys.end() || *at != text)
        return 0;
    const auto i = at - m_forward.keys.begin();
    return m_forward.sums[i + 1] - m_forward.sums[i];
}

long word_counts::starting(const QString& text) const {
    return m_forward.of_start(text).first;
}

long word_counts::ending(const QString& text) const {
    return m_backward.of_start(reversed(text)).first;
}

long word_counts::ending_non_verbs(const QString& text) const {
    const auto [all, verbs] = m_backward.of_start(reversed(text));
    return all - verbs;
}
