/*
 * Runs shown_references over a table of meanings, each with the text it should give, covering
 * words with a reading, readings alone, written forms alone and text that must come back
 * unchanged.
 */
#include "tools/dictionary/cross_references.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownReferences, AWordTakesItsSimplifiedFormAndItsReadingTakesToneMarks) {
    // The readings also cover odd spellings: "r5" loses its digit and gets no mark, "lu : 3" is
    // closed up before it is marked, and "xia4hai2" is marked syllable by syllable though no blank
    // parts them.
    const struct {
        const char* written;
        const char* shown;
    } cases[] = {
        {"variant of 花[hua1]", "variant of 花 (huā)"},
        {"Mount Hua 華山|华山[Hua4 Shan1] in Shaanxi", "Mount Hua 华山 (Huà Shān) in Shaanxi"},
        {"CL:個|个[ge4],隻|只[zhi1]", "CL:个 (gè),只 (zhī)"},
        {"(used in 吊兒郎當|吊儿郎当[diao4 r5 lang2 dang1])",
         "(used in 吊儿郎当 (diào r láng dāng))"},
        {"variant of 綠|绿[lu:4]", "variant of 绿 (lǜ)"},
        {"erroneous variant of 旅[lu : 3]", "erroneous variant of 旅 (lǚ)"},
        {"see 3C[san1 C]", "see 3C (sān C)"},
        {"idiom 一不做，二不休[yi1 bu4 zuo4 , er4 bu4 xiu1]",
         "idiom 一不做，二不休 (yī bù zuò, èr bù xiū)"},
        {"see 下海[xia4hai2]", "see 下海 (xiàhái)"},
        // A reading alone, and forms without one.
        {"also pr. [pou1]", "also pr. pōu"},
        {"also written 三疊紀|三叠纪, Triassic", "also written 三叠纪, Triassic"},
        // Brackets that hold no numbered pinyin, and text that names no word.
        {"from Taiwanese 萵仔菜, Tai-lo pr. [ue-á-tshài]",
         "from Taiwanese 萵仔菜, Tai-lo pr. [ue-á-tshài]"},
        {"(Tw) king [king]", "(Tw) king [king]"},
        {"either|or", "either|or"},
        {"to eat", "to eat"},
        {"", ""},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the written form tells which case
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(shown_references(QString::fromUtf8(c.written)), QString::fromUtf8(c.shown))
            << c.written;
}

} // namespace
