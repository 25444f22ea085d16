#pragma once

#include "tools/dictionary/cedict_source.h"
#include "tools/gb2big5/conversion_maps.h"
#include "tools/gb2big5/word_counts.h"

#include <QSet>
#include <vector>

// Traditional text writes 著 for two words that simplified text tells apart:
// the particle (着: zhe, zháo, zhuó), by far the more frequent, and zhù "to
// write, notable" (著). The character converts as the particle; these are
// the phrases, traditional to simplified and each key in its standard
// forms, that keep 著 where it is zhù and keep the particle beside them.
inline constexpr QChar zhu_character = u'著';
inline constexpr QChar particle_character = u'着';

struct zhu_sources {
    const std::vector<cedict_entry>& cedict;
    const QSet<QString>& reviewed; // zhu_words.txt: words CC-CEDICT lacks
    const word_counts& jieba;
    const CharMap& to_simplified;        // standard forms to simplified
    const Table& to_traditional_phrases; // simplified to standard forms
    const CharMap& to_traditional;
};

// The words that keep 著 in simplified form, traditional to simplified:
// CC-CEDICT's (著名, 著作) and the reviewed ones (zhu_words.txt).
Table words_keeping_zhu(const zhu_sources& sources);

Table zhu_phrases(const zhu_sources& sources);
