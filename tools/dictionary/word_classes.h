#pragma once

#include "tools/dictionary/cedict_source.h"
#include "tools/gb2big5/word_counts.h"

#include <QHash>
#include <QString>
#include <QStringView>

// The class of each of jieba's counted words that the pinyin tool reads a
// lone character's neighbours by, and the cut a word's first character by:
// a verb (parts of speech v, vn, ...), a noun (n), a person's name (nr), a
// pronoun (r), an aspect
// particle (uz, ul, ug) or a numeral (m); a word of one character also as an
// adjective (a...), a preposition (p) that a CC-CEDICT sense sets at a place
// or a time (在, 于), either of which a verb of one character takes as its
// complement (长|高, 长|在), or an adverb of degree (太, 很, 最): an adverb
// that goes before adjectives in a quarter of jieba's words starting with it,
// after which a character is the adjective, the particle 得 (ud), which
// sets a verb's complement after it, the particle 的 (uj), or a word of place
// after a noun (f: 上, 里). jieba counts most characters alone as
// verbs, whatever else they are; a word of one character is a `verb_class`
// only where jieba also counts it with the complement 为 as a verb (设为,
// 应为; not 要为, 可为), which marks a verb that takes what it makes
// something into, and a `character_verb_class` elsewhere (写, 要).
QHash<QString, QStringView> word_classes(const word_counts& jieba,
                                         const std::vector<cedict_entry>& entries);
