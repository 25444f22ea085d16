#pragma once

#include "tools/dictionary/cedict_source.h"
#include "tools/gb2big5/word_counts.h"

#include <QHash>
#include <QString>
#include <QStringView>

// The class of each of jieba's counted words that the pinyin tool reads a
// lone character's neighbours by, and the cut a word's first character by:
// a verb (parts of speech v, vn, ...), a noun (n), a person's name (nr), a
// word of time (t), a pronoun (r), an aspect particle (uz, ul, ug) or a
// numeral (m). A word of one character is also one of these: an adjective
// (a...); a preposition (p) that a CC-CEDICT sense sets at a place or a time
// (在, 于), either of which a verb of one character takes as its complement
// (长|高, 长|在); an adverb of degree (太, 很, 最), one that goes before
// adjectives in a quarter of jieba's words starting with it, after which a
// character is the adjective, or another adverb (d, zg: 将, 先); the
// particle 得 (ud), which sets a verb's complement after it; the particle 的
// (uj); or a word of place after a noun (f: 上, 里). jieba counts most
// characters alone as verbs, whatever else they are; a word of one character
// is a `verb_class` only where jieba also counts it with the complement 为 as
// a verb (设为, 应为; not 要为, 可为), which marks a verb that takes what it
// makes something into, and a `character_verb_class` elsewhere (写, 要).
QHash<QString, QStringView> word_classes(const word_counts& jieba,
                                         const std::vector<cedict_entry>& entries);

// Per word of time of two characters whose first is an adverb alone (将来,
// 不周 as jieba counts them), the verbs of more characters that start with
// its second and that jieba counts at least as often as the word itself
// (来自, 周到): running text means the adverb before the verb (将|来自,
// 不|周到) more often than the word of time, which the cut then gives up for
// the verb. The classes are those `word_classes` gives, as the cut reads
// them; only words of `entries` count.
QHash<QString, QStringList> adverb_verb_pairs(const word_counts& jieba,
                                              const QHash<QString, QStringView>& classes,
                                              const std::vector<cedict_entry>& entries);
