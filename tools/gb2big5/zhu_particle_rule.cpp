#include "tools/gb2big5/zhu_particle_rule.h"

namespace {

// CC-CEDICT's one-character copulas, simplified: those whose first sense is
// "to be" (是, 乃). 著名 and 著作 after one are the words (是著作家).
QSet<QString> copulas(const std::vector<cedict_entry>& cedict) {
    QSet<QString> found;
    for (const cedict_entry& entry : cedict)
        if (entry.simplified.size() == 1 && !entry.senses.isEmpty() &&
            (entry.senses.front() == QStringLiteral("to be") ||
             entry.senses.front().startsWith(QStringLiteral("to be ("))))
            found.insert(entry.simplified);
    return found;
}

// The verbs of one character, simplified: jieba's (v, vn, ...) and
// CC-CEDICT's whose first sense is a verb's ("to record": 记, which jieba
// counts as a noun), but the copulas.
QSet<QString> verbs_of(const zhu_sources& sources) {
    QSet<QString> verbs;
    for (const word_counts::word& word : sources.jieba.words())
        if (word.verb && word.text.size() == 1)
            verbs.insert(word.text);
    for (const cedict_entry& entry : sources.cedict)
        if (entry.simplified.size() == 1 && !entry.senses.isEmpty() &&
            entry.senses.front().startsWith(QStringLiteral("to ")))
            verbs.insert(entry.simplified);
    return verbs - copulas(sources.cedict);
}

// jieba's counted words of two characters (above its floor of 3) that start
// with one of `starts`, simplified.
QSet<QString> words_starting(const word_counts& jieba, const QSet<QChar>& starts) {
    QSet<QString> words;
    for (const word_counts::word& word : jieba.words())
        if (word.text.size() == 2 && word.count > 3 && starts.contains(word.text.front()))
            words.insert(word.text);
    return words;
}

} // namespace

zhu_particle_rule particle_before_words(const zhu_sources& sources, const Table& keeping) {
    const auto traditional = [&](const QString& simplified) {
        return converted(simplified, sources.to_traditional_phrases, sources.to_traditional);
    };
    zhu_particle_rule rule;
    // The words keeping 著 at their start, of two characters, but 著有
    // ("has written"), which follows its author.
    QSet<QChar> seconds;
    for (const auto& [word, simplified] : keeping)
        if (word.size() == 2 && word.front() == zhu_character && word != QStringLiteral("著有")) {
            rule.giving_way.insert(word);
            seconds.insert(simplified.back());
        }
    const QSet<QString> after_particle = words_starting(sources.jieba, seconds);
    QSet<QChar> thirds;
    for (const QString& word : after_particle)
        thirds.insert(word.back());
    for (const QSet<QString>& words : {after_particle, words_starting(sources.jieba, thirds)})
        for (const QString& word : words)
            rule.words.insert(traditional(word));
    for (const QString& verb : verbs_of(sources)) {
        const QString verb_traditional = traditional(verb);
        // A verb that makes a word keeping 著 with it keeps it (編著).
        if (!keeping.contains(verb_traditional + zhu_character))
            rule.verbs.insert(verb_traditional.front());
    }
    return rule;
}
