#pragma once

#include "client/texttools/lookup_table.h"
#include "client/texttools/text_cut.h"

#include <QStringView>
#include <vector>

// The reading (numbered, as the pinyin table's `pinyin2`) that the lone
// character `words[at]` has beside its neighbouring words by their class
// (`cut_marks::word::word_class`) in `txt`: 为 after a verb, before a number
// but for a person's, or after a noun where what follows in its clause names
// no one it is for reads wéi (转换|为|数字, 长|为|10, 颜色|为|红色), 重
// before a verb chóng (重|回到), 弹 before a verb tán (弹|出来), 行 before a
// noun háng (行|间距), 率 before a noun of one character shuài (率|军), 子 after a pronoun, or
// after a noun where no compound 子... follows, the suffix zi (这样|子,
// 壳|子), 长 before an adjective, a preposition of place or 得 zhǎng (长|高)
// but after an adverb of degree cháng (太|长). Empty where no class decides:
// the pinyin table's order stands.
QStringView reading_beside_neighbours(QStringView txt, const std::vector<text_piece>& words,
                                      size_t at, const lookup_table& dictionary);
