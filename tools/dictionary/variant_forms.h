#pragma once

#include "tools/dictionary/cedict_source.h"

#include <QHash>
#include <QString>
#include <vector>

// The characters that traditional text writes in a variant form of a word's
// own traditional character (恒 for 恆, 裏 for 裡, 爲 for 為), each as a pair
// of the variant and that character, by the simplified character the two
// share. A variant counts only where every entry of it is nothing but a
// variant of one character with the same simplified form, so that writing
// it otherwise never changes which word it is: 着 has senses of its own and
// stays apart from 著. Both characters lie in the Basic Multilingual Plane,
// so that one stands for the other in place.
QHash<QString, QStringList> variant_forms(const std::vector<cedict_entry>& entries);
