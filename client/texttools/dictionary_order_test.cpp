#include "client/texttools/dictionary_search.h"
#include "client/texttools/lookup_table.h"
#include "client/texttools/text_scan.h"

#include <gtest/gtest.h>

namespace {

// The generated dictionary as a learner meets it: a phrase's first row is its
// everyday sense, and an English word finds the verb CC-CEDICT writes as "to ...".
class GeneratedDictionary : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dictionary = new lookup_table(dictionary_columns());
        dictionary->import_file(MORIVANTA_APP_DIR "/Resource/dictionary/maindic_English.txt");
    }
    static void TearDownTestSuite() { delete dictionary; }

    static QString cell(long row, const char16_t* column) {
        return dictionary->item(row, QStringView(column)).value_or(u"").toString();
    }

    static lookup_table* dictionary;
};

lookup_table* GeneratedDictionary::dictionary = nullptr;

TEST_F(GeneratedDictionary, APhrasesFirstRowIsItsCustomaryReadingAndRealMeaning) {
    struct Case {
        const char* phrase;
        const char* pinyin;
        const char* first_meaning;
    } cases[] = {
        {"吗", "ma0", "/(question particle"},
        {"行", "xing2", "/(bound form) to walk/"},
        {"了", "le0", "/(completed action marker)/"},
        {"得", "de0", "/structural particle"},
        {"长", "zhang3", "/chief/"},
        {"和", "he2", "/(joining two nouns) and/"},
        {"吃", "chi1", "/to eat/eat/"},
        {"张", "zhang1", "/to open up/"},
    };
    for (const Case& c : cases) {
        const std::vector<long> rows = dictionary->rows_of(
            dictionary->column_number(u"chinese_pharse"), QString::fromUtf8(c.phrase));
        ASSERT_FALSE(rows.empty()) << c.phrase;
        EXPECT_EQ(cell(rows.front(), u"chinese_pinyin"), c.pinyin) << c.phrase;
        EXPECT_TRUE(cell(rows.front(), u"english_pharse").startsWith(c.first_meaning))
            << c.phrase << " " << cell(rows.front(), u"english_pharse").left(60).toStdString();
    }
}

TEST_F(GeneratedDictionary, AnEnglishWordFindsThePhrasesItTranslates) {
    struct Case {
        const char* keyword;
        std::vector<const char*> phrases;
    } cases[] = {
        {"eat", {"吃"}},
        {"go", {"去", "走"}},
        {"hello", {"你好"}},
        {"teacher", {"老师"}},
    };
    for (const Case& c : cases) {
        QStringList found;
        for (const long row :
             search_rows(*dictionary, search_kind::translation, QString::fromUtf8(c.keyword)))
            found << cell(row, u"chinese_pharse");
        for (const char* phrase : c.phrases)
            EXPECT_TRUE(found.contains(QString::fromUtf8(phrase))) << c.keyword << " " << phrase;
    }
}

} // namespace
