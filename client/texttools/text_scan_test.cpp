#include "client/texttools/text_scan.h"

#include "client/texttools/testing/dictionary_fixture.h"
#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

namespace {

const lookup_table& readings() {
    static const lookup_table table = pinyin_table(QString::fromUtf8(
        "中\tzhōng\tzhong1\n国\tguó\tguo2\n中国\tZhōngguó\tzhong1 guo2\n"
        "行\tA\n行\tB\n空\n空\n字\n好人\n")); // 空: two rows, 字 and 好人: one, none with a reading
    return table;
}

const lookup_table& scan_dictionary() {
    static const lookup_table table = dictionary_table({
        {"中国", "Zhong1 guo2", "/China/Middle Kingdom/", "中國"},
        {"中", "zhong1", "/middle/", "中"},
        {"国", "guo2", "/country", "國"},
        {"行", "xing2", "/to go/", "行"},
        {"行", "hang2", "/line/row", "行"},
        {"空", "kong1", std::nullopt, "空"},
        {"空", "kong4", std::nullopt, "空"},
        {"字", "zi4", std::nullopt, "字"},
        {"你好", "ni3 hao3", std::nullopt, "你好"},
        {"你好", "ni3 hao3", "/hello/", "你好"},
        {"你", "ni3", "/you/", "你"},
        {"好", "hao3", "/good/", "好"},
        {"是", "shi4", "/to be/", "是"},
        {"是", "shi4", "/variant of 是[shi4]/", "昰"},
        {"叫", "jiao4", "/variant of 叫[jiao4]/", "呌"},
    });
    return table;
}

// One-letter rows as the generated dictionary keeps them, beside words that
// join Latin and Chinese.
const lookup_table& latin_dictionary() {
    static const lookup_table table = dictionary_table({
        {"T", "T", "/(slang) butch/", "T"},
        {"B", "bi1", "/euphemistic variant of 屄[bi1]/", "B"},
        {"P", "P", "/(slang) femme/", "P"},
        {"A", "A", "/(slang) to steal/", "A"},
        {"T恤", "T xu4", "/T-shirt/", "T恤"},
        {"卡拉OK", "ka3 la1 O K", "/karaoke/", "卡拉OK"},
        {"110", "yao1 yao1 ling2", "/police number/", "110"},
        {"我", "wo3", "/I/", "我"},
        {"星座", "xing1 zuo4", "/constellation/", "星座"},
        {"叫", "jiao4", "/to call/", "叫"},
        {"穿", "chuan1", "/to wear/", "穿"},
        {"唱", "chang4", "/to sing/", "唱"},
        {"吧", "ba5", "/(particle)/", "吧"},
        {"打", "da3", "/to dial/", "打"},
        {"88", "ba1 ba1", "/(slang) bye-bye/", "88"},
        {"OK", "O K", "/OK/", "OK"},
    });
    return table;
}

TEST(TextScan, PinyinListsEachLongestPieceWithItsReadings) {
    const struct {
        const char* text;
        long length;
        const char* lines;
    } cases[] = {
        {"", 4, ""},
        {"中国", 2, "中国[Zhōngguó]\r\n"},
        {"中国", 1, "中[zhōng]\r\n国[guó]\r\n"},
        {"行", 4, "行:[①A;②B;] \r\n"},
        {"空", 4, "空:[] \r\n"},
        {"字", 1, "字\r\n"},
        {"好人", 2, "好[ ]\r\n人[ ]\r\n"},
        {"a中?", 3, "a[ ]\r\n中[zhōng]\r\n?[ ]\r\n"},
        {"   ", 2, ""},
        {"中 国", 2, "中[zhōng]\r\n国[guó]\r\n"},
        {"中\r\n国", 2, "中[zhōng]\r\n\r\n\r\n国[guó]\r\n"},
        {"中\r\n", 1, "中[zhōng]\r\n\r[ ]\r\n\n[ ]\r\n"},
        {"国中", 9, "国[guó]\r\n中[zhōng]\r\n"},
        {"中国", 0, "中[zhōng]\r\n国[guó]\r\n"},
        {"中国", -3, "中[zhōng]\r\n国[guó]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.length);
        EXPECT_EQ(pinyin_of_text(QString::fromUtf8(c.text), scan_dictionary(), readings(),
                                 u"chinese_pharse", c.length),
                  QString::fromUtf8(c.lines));
    }
}

TEST(TextScan, TranslationListsEachLongestWordWithItsMeanings) {
    const struct {
        const char* text;
        long length;
        const char* key;
        const char* lines;
    } cases[] = {
        {"", 4, "chinese_pharse", ""},
        {"中国", 4, "chinese_pharse", "中国：China;Middle Kingdom;\r\n"},
        {"中国", 1, "chinese_pharse", "中：middle;\r\n国：country\r\n"},
        {"行", 4, "chinese_pharse", "行：①to go;②line;row;\r\n"},
        // Rows without a meaning make no word.
        {"空", 4, "chinese_pharse", ""},
        {"字", 4, "chinese_pharse", ""},
        {"ab 1, !", 4, "chinese_pharse", ""},
        {"中国\r\n你", 4, "chinese_pharse", "中国：China;Middle Kingdom;\r\n\r\n你：you;\r\n"},
        {"你\r\n好", 1, "chinese_pharse", "你：you;\r\n好：good;\r\n"},
        {"你好", 4, "chinese_pharse", "你好：hello;\r\n"},
        {"中國", 4, "big5", "中國：China;Middle Kingdom;\r\n"},
        {"中國", 4, "chinese_pharse", "中：middle;\r\n"},
        {"国中", 0, "chinese_pharse", "国：country\r\n中：middle;\r\n"},
        // A row that only calls the word a variant of itself is no meaning.
        {"是", 4, "chinese_pharse", "是：to be;\r\n"},
        {"叫", 4, "chinese_pharse", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.length << " / " << c.key);
        EXPECT_EQ(translation_of_text(QString::fromUtf8(c.text), scan_dictionary(),
                                      QString::fromLatin1(c.key), c.length),
                  QString::fromUtf8(c.lines));
    }
}

TEST(TextScan, AWordIsCutWithItsRowsThatHaveAMeaning) {
    const auto words = [](const char* text, long length, const char* key = "chinese_pharse") {
        return analysis_of_text(QString::fromUtf8(text), scan_dictionary(),
                                QString::fromLatin1(key), length);
    };
    // 你好's first row has no meaning: the word is its second row.
    EXPECT_EQ(words("你好?", 4), (std::vector<std::vector<long>>{{9}}));
    EXPECT_EQ(words("中国?中国", 4), (std::vector<std::vector<long>>{{0}, {0}}));
    EXPECT_EQ(words("行", 2), (std::vector<std::vector<long>>{{3, 4}}));
    EXPECT_EQ(words("\r\n\r\n", 2), (std::vector<std::vector<long>>{}));
    EXPECT_EQ(words("空字", 2), (std::vector<std::vector<long>>{}));
    EXPECT_EQ(words("中國", 4, "big5"), (std::vector<std::vector<long>>{{0}}));
    EXPECT_EQ(words("中国", -1), (std::vector<std::vector<long>>{{1}, {2}}));
    EXPECT_EQ(words("是叫", 2), (std::vector<std::vector<long>>{{12}}));
}

// A word gives way where a word its column `self` names starts inside it
// and goes on past its end, or right after a character it names, in either
// script; elsewhere it is a word.
TEST(TextScan, AWordGivesWayBesideTheWordsItsSelfColumnNames) {
    static const lookup_table table = dictionary_table({
        {"个", "ge4", "/classifier/", "個"},
        {"数", "shu4", "/number/", "數"},
        {"据", "ju4", "/according to/", "據"},
        {"个数", "ge4 shu4", "/number of items/", "個數", std::nullopt,
         "passed over before 数据 數據 数字"},
        {"数据", "shu4 ju4", "/data/", "數據"},
        {"数据库", "shu4 ju4 ku4", "/database/", "數據庫"},
        {"某", "mou3", "/some/", "某"},
        // Search-only: it keeps no word whole that gives way to 数据.
        {"据点", "ju4 dian3", "/stronghold/", "據點", std::nullopt, "search only"},
        {"点", "dian3", "/point/", "點"},
        {"两", "liang3", "/two/", "兩"},
        {"人", "ren2", "/person/", "人"},
        {"人民", "ren2 min2", "/the people/", "人民"},
        {"个人", "ge4 ren2", "/individual/", "個人", std::nullopt,
         "passed over before 人民 passed over after 两 兩"},
        {"说", "shuo1", "/to say/", "說"},
        {"据说", "ju4 shuo1", "/it is said/", "據說", std::nullopt, "passed over after 数 數"},
        {"两两", "liang3 liang3", "/in pairs/", "兩兩"},
        // A traditional form shared with a search-only word.
        {"合着", "he2 zhe5", "/after all/", "合著", std::nullopt, "search only"},
        {"合著", "he2 zhu4", "/to co-author/", "合著"},
    });
    const auto words = [](const char* text, const char* key = "chinese_pharse") {
        QStringList found;
        for (const QString& line :
             translation_of_text(QString::fromUtf8(text), table, QString::fromLatin1(key), 4)
                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            found << line.section(u'\uFF1A', 0, 0);
        QStringList analysed;
        for (const std::vector<long>& rows :
             analysis_of_text(QString::fromUtf8(text), table, QString::fromLatin1(key), 4))
            analysed << table.item(rows.front(), QString::fromLatin1(key))->toString();
        EXPECT_EQ(analysed.join(u' '), found.join(u' ')) << text;
        return found.join(u' ');
    };
    const struct {
        const char* text;
        const char* key;
        const char* words;
    } cases[] = {
        {"某个数据", "chinese_pharse", "某 个 数据"},
        {"某个数据库", "chinese_pharse", "某 个 数据库"},
        {"个数据点", "chinese_pharse", "个 数据 点"},
        {"某個數據", "big5", "某 個 數據"},
        {"个数", "chinese_pharse", "个数"},
        {"个数据", "chinese_pharse", "个 数据"},
        {"个数。据", "chinese_pharse", "个数 据"},
        {"个数 据", "chinese_pharse", "个数 据"},
        {"個數", "big5", "個數"},
        {"两个人", "chinese_pharse", "两 个 人"},
        {"兩個人", "big5", "兩 個 人"},
        {"某个人", "chinese_pharse", "某 个人"},
        {"两 个人", "chinese_pharse", "两 个人"},
        {"个人民", "chinese_pharse", "个 人民"},
        {"两个人民", "chinese_pharse", "两 个 人民"},
        // 据说 gives way after 数, so it keeps 个数 whole there no more.
        {"某个数据说", "chinese_pharse", "某 个 数据 说"},
        {"个据说", "chinese_pharse", "个 据说"},
        // A character that ends a longer word of the cut keeps nothing
        // from it.
        {"两两个人", "chinese_pharse", "两两 个人"},
        {"合著", "chinese_pharse", "合著"},
        {"合著", "big5", "合著"},
        {"合着", "chinese_pharse", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.text, c.key), QString::fromUtf8(c.words)) << c.text;
}

// A word never begins or ends inside a Latin token (letters, digits and the
// marks - + . / : between two of them); Latin alone is a word only as a
// whole token of two or more characters that touches Chinese text. So no
// letter, key or number gets a slang sense, in the translation as on the
// analysis page, while words that join both scripts are found.
TEST(TextScan, LatinWordsAreNoLettersOfDictionaryWords) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"我叫Tom", "我 叫"},
        {"D-Bus", ""},
        {"PackageKit", ""},
        {"EULA", ""},
        {"Tom, B, T.", ""},
        {"穿T恤", "穿 T恤"},
        {"唱卡拉OK吧", "唱 卡拉OK 吧"},
        {"PT恤", ""},
        {"卡拉OKA吧", "吧"},
        // A number is no word: the dictionary's numbers are slang (88
        // "bye-bye", 120 "emergency number" in 要120分).
        {"打110", "打"},
        {"88星座", "星座"},
        {"打1100", "打"},
        {"\r\nT恤\r\nA", "T恤"},
        {"A > B", ""},
        {"叫A", "叫"},
        {"按Shift+Ctrl+Q", ""},
        {"我 88.02969", "我"},
        {"我88", "我"},
        {"我 88", "我"},
        {"OK吧", "OK 吧"},
        {"OK", ""},
        {"打110/88", "打"},
    };
    const lookup_table& table = latin_dictionary();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        QStringList analysed;
        for (const std::vector<long>& rows : analysis_of_text(text, table, u"chinese_pharse", 4))
            analysed << table.item(rows.front(), u"chinese_pharse")->toString();
        EXPECT_EQ(analysed.join(u' '), QString::fromUtf8(c.words));
        QStringList translated;
        for (const QString& line : translation_of_text(text, table, u"chinese_pharse", 4)
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            translated << line.section(u'\uFF1A', 0, 0);
        EXPECT_EQ(translated.join(u' '), QString::fromUtf8(c.words));
    }
}

} // namespace
