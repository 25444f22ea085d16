#include "tools/dictionary/word_classes.h"

#include "client/app/search_only_mark.h"

QHash<QString, QStringView> word_classes(const word_counts& jieba) {
    QHash<QString, const word_counts::word*> by_text;
    for (const word_counts::word& word : jieba.words())
        by_text.insert(word.text, &word);
    QHash<QString, QStringView> classes;
    for (const word_counts::word& word : jieba.words()) {
        if (word.noun)
            classes.insert(word.text, noun_class);
        if (word.pronoun)
            classes.insert(word.text, pronoun_class);
        if (word.aspect_particle)
            classes.insert(word.text, aspect_particle_class);
        if (word.numeral)
            classes.insert(word.text, numeral_class);
        if (word.text.size() == 1 && word.adjective)
            classes.insert(word.text, adjective_class);
        if (word.text.size() == 1 && word.preposition)
            classes.insert(word.text, preposition_class);
        if (!word.verb)
            continue;
        const word_counts::word* with_complement = by_text.value(word.text + u'为');
        classes.insert(word.text, word.text.size() > 1 || (with_complement && with_complement->verb)
                                      ? verb_class
                                      : character_verb_class);
    }
    return classes;
}
