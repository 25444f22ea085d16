#include "client/app/class_isnconvert.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/app/workpaths.h"
#include "client/texttools/lookup_table.h"
#include "client/texttools/testing/conversion_measure.h"
#include "client/texttools/text_scan.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The generated conversion tables, measured against CC-CEDICT's own pairs of
// simplified and traditional forms in the generated dictionary: the share of
// characters converted right, each way, and of the most frequent words.
TEST(ConversionAccuracy, TheTablesConvertCedictWordsAlmostAlwaysRight) {
    reset_globals();
    g_currentdir = QStringLiteral(MORIVANTA_APP_DIR "/");
    class_isnconvert convert;
    ASSERT_EQ(convert.initialize(), 1);
    lookup_table dictionary(dictionary_columns());
    ASSERT_GT(dictionary.import_file(getappresdir() + "dictionary/maindic_English.txt"), 100000);
    const conversion_score score = score_on_pairs(convert, dictionary);
    EXPECT_GE(
        share_of_frequent_words_right(convert, dictionary, MORIVANTA_WORD_FREQUENCY_LIST, 3000),
        0.995);
    reset_globals();
    ASSERT_GT(score.characters, 300000);
    EXPECT_GE(double(score.to_traditional) / double(score.characters), 0.989);
    EXPECT_GE(double(score.to_simplified) / double(score.characters), 0.996);
}

// Converts each pair of simplified and traditional forms in `pairs` (the
// forms apart by blanks) both ways with the generated tables.
void expect_both_ways(const char* pairs) {
    reset_globals();
    g_currentdir = QStringLiteral(MORIVANTA_APP_DIR "/");
    class_isnconvert convert;
    ASSERT_EQ(convert.initialize(), 1);
    const QStringList forms = QString::fromUtf8(pairs).split(u' ');
    for (qsizetype i = 0; i + 1 < forms.size(); i += 2) {
        EXPECT_EQ(convert.tobig5(forms[i]), forms[i + 1]) << forms[i].toStdString();
        EXPECT_EQ(convert.tojianti(forms[i + 1]), forms[i]) << forms[i + 1].toStdString();
    }
    reset_globals();
}

// Everyday words whose characters alone convert wrong, or whose standard
// forms are not those readers of traditional script write (著 is 着 only
// where it reads zhe, and Taiwan's 抬 is the simplified 抬).
TEST(ConversionAccuracy, EverydayWordsConvertAsReadersOfEachScriptWriteThem) {
    expect_both_ways("头发 頭髮 发展 發展 干净 乾淨 干部 幹部 面条 麵條 时钟 時鐘 "
                     "复杂 複雜 皇后 皇后 公里 公里 台风 颱風 理发 理髮 一只 一隻 "
                     "钟表 鐘錶 关系 關係 制造 製造 为什么 為什麼 众人 眾人 里面 裡面 "
                     "看着 看著 后来 後來 著名 著名 显著 顯著 著作权 著作權 名著 名著 "
                     "抬头 抬頭 我们一起去公园散步吧。 我們一起去公園散步吧。");
}

// 著 stays 著 wherever the dictionary reads it zhù ("to write", "notable"),
// also in words no list of phrases names, and is 着 where it is the particle
// (zhe, zháo, zhuó).
TEST(ConversionAccuracy, ZhuKeepsItsCharacterAndTheParticleBecomesZhe) {
    expect_both_ways("土著 土著 原著 原著 编著 編著 论著 論著 专著 專著 卓著 卓著 "
                     "遗著 遺著 译著 譯著 拙著 拙著 著作 著作 显著 顯著 著称 著稱 "
                     "土著人 土著人 臭名昭著 臭名昭著 他的原著很有名 他的原著很有名 "
                     "看着 看著 睡着 睡著 着急 著急 穿着 穿著 不要着急 不要著急 "
                     "国王着急 國王著急 我们一起走着去 我們一起走著去");
}

// Words CC-CEDICT lacks keep 著 where it is zhù, and the particle beside
// them stays the particle: a word keeping 著 never takes it from the word
// next to it.
TEST(ConversionAccuracy, ZhuWordsBeyondTheDictionaryKeepTheirCharacter) {
    expect_both_ways("所著 所著 著有 著有 新著 新著 撰著 撰著 杂著 雜著 著者 著者 "
                     "他所著的书 他所著的書 鲁迅著有多部小说 魯迅著有多部小說 "
                     "重新着色 重新著色 不要着急 不要著急 看着 看著 看着有趣 看著有趣 "
                     "穿着有领的衬衫 穿著有領的襯衫 他所着急的事 他所著急的事");
}

// 著 before 有 is the particle after a verb and "has written" after its
// author; a word keeping 著 keeps it before a character that more often
// starts the next word (地, 重) than makes a particle pair with 著 (着地,
// 着重), and the particle pair takes 著 only where the text means it.
TEST(ConversionAccuracy, ZhuAndTheParticleReadAsTheSentenceMeansThem) {
    expect_both_ways(
        "成绩显著地提高了 成績顯著地提高了 这意味着有更多的工作 這意味著有更多的工作 "
        "他身上带着有毒的东西 他身上帶著有毒的東西 谣言流传着有 謠言流傳著有 "
        "本书的合著者是他 本書的合著者是他 两人合著有一本书 兩人合著有一本書 "
        "参照著作权法 參照著作權法 他的论著重点 他的論著重點 讨论着重要的事 討論著重要的事 "
        "陈先生著有三本书 陳先生著有三本書 史书记载着有关的事 史書記載著有關的事 "
        "看着有趣 看著有趣 不要着急 不要著急 重新着色 重新著色 他所著的书 他所著的書");
}

// After any verb, 著 is the particle before a word keeping 著 where a word
// starts inside that one and goes on past it, and no word overlaps that one
// in turn (穿著名牌 is 穿著 名牌, not 穿 著名 牌; 採訪著名作家 is 採訪 著名
// 作家), and 著有 after a preposition (對著有) is the particle and 有; the
// words keeping 著 stay where the text means them, also after a copula.
TEST(ConversionAccuracy, TheParticleBeforeAWordKeepingZhuStaysTheParticle) {
    expect_both_ways("穿着名牌 穿著名牌 看着名单 看著名單 靠着名气 靠著名氣 写着名字 寫著名字 "
                     "记着名言 記著名言 带着名贵的 帶著名貴的 忙着作画 忙著作畫 "
                     "他记着名人的话 他記著名人的話 读着名著 讀著名著 采访著名作家 採訪著名作家 "
                     "来到著名城市 來到著名城市 出版著作 出版著作 "
                     "带着作业 帶著作業 他对着有人的地方喊 他對著有人的地方喊 "
                     "著名的作家 著名的作家 他的著作 他的著作 这部著作很有名 這部著作很有名 "
                     "他所著的书 他所著的書 鲁迅著有多部小说 魯迅著有多部小說 "
                     "他是著作家 他是著作家 这是著名贵族 這是著名貴族 是著名人物 是著名人物");
}

} // namespace
