#include "tools/gb2big5/zhu_phrases.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// A word jieba's list lacks counts as one below its floor.
double counted(const word_counts& jieba, const QString& word) {
    return double(std::max(jieba.count(word), 1L));
}

// Two-character words whose 著 is the particle, traditional to simplified:
// those CC-CEDICT reads so, and jieba's counted words (above its floor of
// 3) written with 着 (看着, 着急); not those that keep 著.
Table particle_pairs(const zhu_sources& sources, const Table& keeping) {
    Table pairs;
    for (const cedict_entry& entry : sources.cedict)
        if (entry.traditional.size() == 2 && entry.simplified.size() == 2 &&
            entry.simplified.contains(particle_character) &&
            entry.traditional.contains(zhu_character))
            pairs.emplace(entry.traditional, entry.simplified);
    for (const word_counts::word& word : sources.jieba.words())
        if (word.text.size() == 2 && word.text.contains(particle_character) && word.count > 3) {
            QString traditional = word.text;
            for (QChar& c : traditional)
                c = c == particle_character ? zhu_character : sources.to_traditional.value(c, c);
            pairs.emplace(traditional, word.text);
        }
    for (const auto& [word, simplified] : keeping)
        pairs.erase(word);
    return pairs;
}

// How many times as likely, by jieba's counts, the particle pair reads where
// it overlaps a word keeping 著 on that 著, the pair `after` the word or
// before it, as two readings of the two words and their neighbours: 新著色
// is 新|着色 (重新着色), 顯著地 顯著|地.
double particle_odds(const word_counts& jieba, const QString& word, const QString& pair,
                     bool after) {
    if (after) { // word + pair's end
        const double as_word = counted(jieba, word) * double(jieba.starting(pair.back()));
        const double as_pair = double(jieba.ending(word.chopped(1))) * counted(jieba, pair);
        return as_pair / std::max(as_word, 1.0);
    }
    // pair's start + word
    const double as_word = double(jieba.ending(pair.front())) * counted(jieba, word);
    const double as_pair = counted(jieba, pair) * double(jieba.starting(word.mid(1)));
    return as_pair / std::max(as_word, 1.0);
}

// Phrases that keep the particle where a word keeping 著 would take it from
// the word beside it: the conversion takes the longest phrase at each
// position, so 重新著色 would read 新著 before 著色 could. Each word keeping
// 著 at an end joins the particle pairs that share it where the pair reads
// clearly (three times) more likely: the text shows the word, not the pair
// (論著重點, 顯著地).
Table particle_guards(const zhu_sources& sources, const Table& keeping, const Table& pairs) {
    Table guards;
    for (const auto& [word, simplified] : keeping)
        for (const auto& [pair, pair_simplified] : pairs) {
            const bool after = word.endsWith(zhu_character) && pair.front() == zhu_character;
            const bool before = word.startsWith(zhu_character) && pair.back() == zhu_character;
            if ((!after && !before) ||
                particle_odds(sources.jieba, simplified, pair_simplified, after) <= 3)
                continue;
            if (after)
                guards.emplace(word + pair.back(), simplified.chopped(1) + pair_simplified);
            else
                guards.emplace(QString(pair.front()) + word, pair_simplified + simplified.mid(1));
        }
    return guards;
}

// 著有 is "has written" after its author (魯迅著有) and the particle and 有
// after a verb or a preposition (帶著有毒, 流傳著有, 意味著有, 對著有): a
// phrase for each of jieba's counted verbs and prepositions (the stem of one
// written with 着) where the verb reads more often than the other words that
// end with it (not 生, which ends 先生), and it does not form a word keeping
// 著 (編著有 keeps it).
Table particle_after_verbs(const zhu_sources& sources, const Table& keeping) {
    Table phrases;
    for (const word_counts::word& verb : sources.jieba.words()) {
        if (!(verb.verb || verb.preposition) || verb.count <= 3)
            continue;
        const QString stem =
            verb.text.endsWith(particle_character) ? verb.text.chopped(1) : verb.text;
        if (stem.isEmpty() || stem.contains(particle_character) || stem.contains(zhu_character) ||
            (stem == verb.text && verb.verb && sources.jieba.ending_non_verbs(stem) > verb.count))
            continue;
        const QString traditional =
            converted(stem, sources.to_traditional_phrases, sources.to_traditional);
        if (!keeping.contains(traditional + zhu_character))
            phrases.emplace(traditional + zhu_character + u'有', stem + particle_character + u'有');
    }
    return phrases;
}

// A verb that ends with the start of a word keeping 著 takes the 著 after
// it as the particle (討論著 before 論著, 結合著 before 合著) where jieba's
// counts make the verb and a word starting with 着 clearly (three times)
// more likely than the word keeping 著 after the verb's start; yet a word
// keeping 著 at its start still does after the verb (署名著作).
Table particle_after_verb_ends(const zhu_sources& sources, const Table& keeping) {
    QSet<QString> ending_zhu; // simplified
    Table starting_zhu;       // two characters, traditional to simplified, but 著有
    for (const auto& [word, simplified] : keeping) {
        if (simplified.endsWith(zhu_character))
            ending_zhu.insert(simplified);
        if (word.size() == 2 && word.front() == zhu_character && word != QStringLiteral("著有"))
            starting_zhu.emplace(word, simplified);
    }
    const double particle_words = double(sources.jieba.starting(particle_character));
    Table phrases;
    for (const word_counts::word& verb : sources.jieba.words()) {
        if (!verb.verb || verb.count <= 3 || verb.text.contains(particle_character) ||
            verb.text.contains(zhu_character))
            continue;
        for (qsizetype start = 1; start < verb.text.size(); ++start) {
            const QString word = verb.text.mid(start) + zhu_character;
            if (!ending_zhu.contains(word))
                continue;
            const double as_word =
                double(sources.jieba.ending(verb.text.left(start))) * counted(sources.jieba, word);
            if (double(verb.count) * particle_words <= 3 * std::max(as_word, 1.0))
                break;
            const QString traditional =
                converted(verb.text, sources.to_traditional_phrases, sources.to_traditional);
            phrases.emplace(traditional + zhu_character, verb.text + particle_character);
            for (const auto& [next, next_simplified] : starting_zhu)
                phrases.emplace(traditional + next, verb.text + next_simplified);
            break;
        }
    }
    return phrases;
}

} // namespace

// CC-CEDICT's words that keep 著 in simplified form, traditional to
// simplified, and the reviewed words (which CC-CEDICT lacks). A word
// CC-CEDICT also reads with the particle keeps 著 only where jieba's list
// writes it so more often (合著, "co-author", not 合着); others, as 要著 (yào
// zhuó, "crucial thing"), are left to the character. Proper names are left
// out: they would take 著 from the verbs before them (國王著急).
Table words_keeping_zhu(const zhu_sources& sources) {
    const auto keeps_zhu = [](const cedict_entry& entry) {
        for (qsizetype i = 0; i < entry.traditional.size(); ++i)
            if (entry.traditional[i] == zhu_character && entry.simplified[i] == zhu_character)
                return true;
        return false;
    };
    Table words;
    QHash<QString, long> particle_counts; // of the words also read with the particle
    for (const cedict_entry& entry : sources.cedict) {
        if (entry.traditional.size() < 2 || entry.traditional.size() != entry.simplified.size() ||
            !entry.traditional.contains(zhu_character))
            continue;
        if (!keeps_zhu(entry))
            particle_counts[entry.traditional] = std::max(particle_counts.value(entry.traditional),
                                                          sources.jieba.count(entry.simplified));
        else if (!entry.pinyin.isEmpty() && !entry.pinyin.front().isUpper())
            words.emplace(entry.traditional, entry.simplified);
    }
    for (auto it = particle_counts.cbegin(); it != particle_counts.cend(); ++it)
        if (const auto word = words.find(it.key());
            word != words.end() && sources.jieba.count(word->second) <= it.value())
            words.erase(word);
    for (const QString& word : sources.reviewed) {
        QString simplified = mapped(word, sources.to_simplified);
        for (qsizetype i = 0; i < word.size(); ++i)
            if (word[i] == zhu_character)
                simplified[i] = zhu_character;
        words.emplace(word, simplified);
    }
    return words;
}

Table zhu_phrases(const zhu_sources& sources) {
    Table phrases = words_keeping_zhu(sources);
    const Table keeping = phrases;
    const Table pairs = particle_pairs(sources, keeping);
    phrases.merge(particle_guards(sources, keeping, pairs));
    phrases.merge(particle_after_verbs(sources, keeping));
    phrases.merge(particle_after_verb_ends(sources, keeping));
    return phrases;
}
