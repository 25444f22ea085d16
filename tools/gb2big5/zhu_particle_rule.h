#pragma once

#include "tools/gb2big5/zhu_phrases.h"

#include <QSet>
#include <QString>

// After a verb, 著 before a word that starts inside a word keeping 著 at its
// start is the verb's particle where that word is not overlapped by a word
// after it in turn: 記著名言 is 记着 名言, 帶著名貴的 带着 名贵 的, but
// 採訪著名作家 keeps 著名 作家. The conversion reads it in its phrase table
// (`conversion_phrases`): the words keeping 著 that give way so, the verbs
// and the words it looks one word further with, in traditional forms.
struct zhu_particle_rule {
    QSet<QString> giving_way; // 著名, 著作
    QSet<QChar> verbs;        // 記, 帶, 穿; no copula (是著名人物)
    QSet<QString> words;      // 名言, 名貴, 作畫, and those that overlap them (作家)
};

zhu_particle_rule particle_before_words(const zhu_sources& sources, const Table& keeping);
