#include "tools/dictionary/cedict_source.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkedPinyin, TheMarkGoesOnTheVowelOrOnASyllabicNasal) {
    const struct {
        const char* numbered;
        const char* marked;
    } cases[] = {
        {"ni3 hao3", "nǐ hǎo"},
        {"lv4", "lǜ"},
        {"gou3", "gǒu"},
        {"dui4", "duì"},
        {"ma0", "ma"},
        // 嗯 and 呣: a syllable of a nasal alone carries the mark itself.
        {"n2", "ń"},
        {"n3", "ň"},
        {"n4", "ǹ"},
        {"ng2", "ńg"},
        {"m2", "ḿ"},
        {"m4", "m\u0300"},
        {"hm0", "hm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marked_pinyin(QString::fromUtf8(c.numbered)), QString::fromUtf8(c.marked))
            << c.numbered;
}

} // namespace
