#include "client/app/meanings_once.h"

#include <gtest/gtest.h>

namespace {

TEST(MeaningsOnce, ABareVerbAfterItsToFormIsLeftOut) {
    struct Case {
        const char* meanings;
        const char* shown;
    } cases[] = {
        {"/to shout/shout/to call/call/to be called/be called/", "/to shout/to call/to be called/"},
        {"to call; call;to order;order", "to call;to order"},
        {"/to eat/eat/", "/to eat/"},
        // Only right after its "to X", only whole, only the bare form.
        {"/eat/to eat/", "/eat/to eat/"},
        {"/to eat/eaten/eat/", "/to eat/eaten/eat/"},
        {"/to eat up/eat/", "/to eat up/eat/"},
        {"/to go / go /", "/to go /"},
        {"/to go/to go/", "/to go/to go/"},
        {"/today/day/", "/today/day/"},
        {"/to be (followed by substantives only)/correct/",
         "/to be (followed by substantives only)/correct/"},
        {"", ""},
        {"/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(meanings_once(QString::fromUtf8(c.meanings)), QString::fromUtf8(c.shown))
            << c.meanings;
}

// A row of another written form: whether it says nothing but that, and
// whether it names the word at all.
TEST(MeaningsOnce, ARowThatOnlyCallsTheWordAVariantOfItselfSaysNothing) {
    struct Case {
        const char* meanings;
        const char* word;
        bool only_own_variant;
        bool names_own_variant;
    } cases[] = {
        {"/variant of 是[shi4]/", "是", true, true},
        {"/old variant of 以[yi3]/", "以", true, true},
        {"/variant of 關係|关系[guan1 xi4]/", "关系", true, true},
        {"/variant of 關係|关系[guan1 xi4]/", "關係", true, true},
        {"/old variant of 以[yi3]/variant of 以[yi3]; (archaic) variant of 以/", "以", true, true},
        // As the generated dictionary shows references.
        {"/variant of 是 (shì)/", "是", true, true},
        {"/old variant of 关系 (guān xì)/", "关系", true, true},
        {"/variant of 出 (chū) (classifier for plays)/", "出", false, true},
        {"/variant of 是 (shì/", "是", false, false},
        // A sense beside the variant is worth showing; the form stays a variant.
        {"/variant of 出[chu1] (classifier for plays)/", "出", false, true},
        {"/variant of 叫[jiao4]/to call/", "叫", false, true},
        // Another word.
        {"/euphemistic variant of 屄[bi1]/", "B", false, false},
        {"/variant of 只[zhi3]/", "是", false, false},
        {"/unofficial variant of 瞭[liao4]/", "了", false, false},
        {"/variant of 是[shi4/", "是", false, false},
        {"/is/", "是", false, false},
        {"", "是", false, false},
        {"//", "是", false, false},
    };
    for (const Case& c : cases) {
        const QString meanings = QString::fromUtf8(c.meanings);
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(says_only_own_variant(meanings, word), c.only_own_variant)
            << c.meanings << " / " << c.word;
        EXPECT_EQ(names_own_variant(meanings, word), c.names_own_variant)
            << c.meanings << " / " << c.word;
    }
}

} // namespace
