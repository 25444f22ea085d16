#pragma once

#include <QStringView>

// What the dictionary's column `self` holds for a word that running text
// almost never means where its characters stand (中的 in 文件中的): the
// dictionary search finds it, the text tools do not cut it from a text.
inline constexpr QStringView search_only_mark = u"search only";
