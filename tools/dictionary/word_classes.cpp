/*
 * Reduces jieba's part-of-speech flags to one class a word, then uses those classes to find words
 * of time that compete with a verb. Dictionary senses narrow down the prepositions, and jieba's
 * two-character words tell adverbs of degree from the others. `adverb_verb_pairs` takes the
 * finished map, so `word_classes` has to run first.
 */
#include "tools/dictionary/word_classes.h"

#include "client/app/search_only_mark.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

// The characters one of whose CC-CEDICT senses sets something at a place or
// a time: "(located) at", "(of time or place) in; at", "at (a certain date
// or place)".
QSet<QString> at_a_place_or_time(const std::vector<cedict_entry>& entries) {
    // Both patterns must match within the same sense, in either order; the word boundaries keep
    // "that" and "sometimes" from counting.
    const QRegularExpression at(QStringLiteral("\\bat\\b"));
    const QRegularExpression where_or_when(QStringLiteral("\\b(place|time|date|located)\\b"));
    QSet<QString> characters;
    for (const cedict_entry& entry : entries)
        if (entry.simplified.size() == 1)
            for (const QString& sense : entry.senses)
                if (sense.contains(at) && sense.contains(where_or_when))
                    characters.insert(entry.simplified);
    return characters;
}

// An adverb of one character goes before adjectives where a quarter of the
// two-character words that jieba counts starting with it end with an
// adjective of one character (太大, 很快, 最好), at least this many of them.
constexpr int adjective_words_of_a_degree = 15;

bool is_of_degree(const word_counts::word& adverb,
                  const QHash<QString, const word_counts::word*>& by_text,
                  const QHash<QString, QList<const word_counts::word*>>& two_character_words) {
    const QList<const word_counts::word*> words = two_character_words.value(adverb.text);
    const auto adjectives = std::count_if(words.cbegin(), words.cend(), [&](const auto* word) {
        // Reads the flag rather than the class: a character flagged as both adjective and verb is
        // classed as a verb but still counts here. A character jieba does not list gives null.
        const word_counts::word* second = by_text.value(word->text.right(1));
        return second && second->adjective;
    });
    // Multiplying keeps the quarter exact in integers: 15 adjectives among 60 words pass, 15 among
    // 61 fail (60 < 61), and 14 among 20 miss the minimum.
    return adjectives >= adjective_words_of_a_degree && adjectives * 4 >= words.size();
}

} // namespace

QHash<QString, QStringView> word_classes(const word_counts& jieba,
                                         const std::vector<cedict_entry>& entries) {
    // Filled in a pass of its own because the tests below look up other words, wherever they stand
    // in the list. Both maps point into `jieba.words()`, whose elements must stay in place
    // meanwhile.
    QHash<QString, const word_counts::word*> by_text;
    QHash<QString, QList<const word_counts::word*>> two_character_words;
    for (const word_counts::word& word : jieba.words()) {
        by_text.insert(word.text, &word);
        if (word.text.size() == 2)
            two_character_words[word.text.left(1)].append(&word);
    }
    const QSet<QString> of_place_or_time = at_a_place_or_time(entries);
    QHash<QString, QStringView> classes;
    for (const word_counts::word& word : jieba.words()) {
        // `insert` replaces an earlier value, so the order of these tests is a ranking: a word
        // flagged as noun and time word ends as `time_class`, and a verb flag beats them all.
        if (word.noun)
            classes.insert(word.text, noun_class);
        if (word.person_name)
            classes.insert(word.text, person_name_class);
        if (word.pronoun)
            classes.insert(word.text, pronoun_class);
        if (word.aspect_particle)
            classes.insert(word.text, aspect_particle_class);
        if (word.numeral)
            classes.insert(word.text, numeral_class);
        if (word.text.size() == 1 && word.adjective)
            classes.insert(word.text, adjective_class);
        if (word.text.size() == 1 && word.preposition && of_place_or_time.contains(word.text))
            classes.insert(word.text, place_preposition_class);
        if (word.text.size() == 1 && word.complement_particle)
            classes.insert(word.text, complement_particle_class);
        if (word.text.size() == 1 && word.possessive_particle)
            classes.insert(word.text, possessive_particle_class);
        if (word.text.size() == 1 && word.localizer)
            classes.insert(word.text, localizer_class);
        if (word.text.size() == 1 && word.adverb)
            classes.insert(word.text, is_of_degree(word, by_text, two_character_words)
                                          ? degree_adverb_class
                                          : adverb_class);
        if (word.time_word)
            classes.insert(word.text, time_class);
        if (!word.verb)
            continue;
        // 设 becomes `verb_class` if 设为 is itself flagged as a verb; if 设为 is not listed, the
        // lookup gives null and 设 is a `character_verb_class`. Longer verbs pass whatever the
        // lookup finds.
        const word_counts::word* with_complement = by_text.value(word.text + u'为');
        classes.insert(word.text, word.text.size() > 1 || (with_complement && with_complement->verb)
                                      ? verb_class
                                      : character_verb_class);
    }
    return classes;
}

QHash<QString, QStringList> adverb_verb_pairs(const word_counts& jieba,
                                              const QHash<QString, QStringView>& classes,
                                              const std::vector<cedict_entry>& entries) {
    QSet<QString> entry_words;
    for (const cedict_entry& entry : entries)
        entry_words.insert(entry.simplified);
    QHash<QChar, QList<const word_counts::word*>> verbs_by_start;
    for (const word_counts::word& word : jieba.words())
        if (word.verb && word.text.size() > 1 && entry_words.contains(word.text))
            verbs_by_start[word.text.front()].append(&word);
    QHash<QString, QStringList> pairs;
    for (const word_counts::word& word : jieba.words()) {
        // This is the final class, so a first character that is also flagged as a verb does not
        // qualify as an adverb here.
        const QStringView first = classes.value(word.text.left(1));
        if (word.text.size() != 2 || classes.value(word.text) != time_class ||
            (first != adverb_class && first != degree_adverb_class) ||
            !entry_words.contains(word.text))
            continue;
        // For 将来 this goes through the verbs starting with 来: if 将来 is counted 100 times, 来自 is
        // kept at 100 and dropped at 99. A word without such a verb gets no key.
        for (const word_counts::word* verb : verbs_by_start.value(word.text.back()))
            if (verb->count >= word.count)
                pairs[word.text] << verb->text;
    }
    return pairs;
}
