#include "client/newwords/newword_lookup.h"

#include "platform/testing/test_support.h"

#include <gtest/gtest.h>

// An entry prints its fields in a failed comparison.
void PrintTo(const newword_entry& e, std::ostream* out) {
    for (const QString* f :
         {&e.m_pinyin, &e.m_cixing, &e.m_english, &e.m_flash, &e.m_ybflash, &e.m_sound})
        *out << '"' << f->toStdString() << "\" ";
}

namespace {

// Lines end in CR LF, as the sample course writes them; the third word has
// no files and the fourth stops after its translation.
const QString list = QString::fromUtf8(
    "你好\tnǐ hǎo\tphrase\thello\tflash/a.swf\tflash/b.swf\tjresourcefile/w1.wav\r\n"
    "名字\tmíngzi\tnoun\tname\t\t\tjresourcefile/w2.wav\r\n"
    "你好\tsecond\tline\tignored\t\t\t\r\n"
    "点\tdiǎn\tmeasure word\to'clock\t\t\t\r\n"
    "半\tbàn\tnumeral\n"
    " 空 \t kōng \t\t empty \t\t\t\r\n");

TEST(NewwordLookup, FindsTheFirstLineWhoseWordIsEqual) {
    struct Case {
        const char* word;
        std::optional<newword_entry> expected;
    };
    const Case cases[] = {
        {"你好", newword_entry{"nǐ hǎo", "phrase", "hello", "flash/a.swf", "flash/b.swf",
                               "jresourcefile/w1.wav"}},
        {"名字", newword_entry{"míngzi", "noun", "name", "", "", "jresourcefile/w2.wav"}},
        {"半", newword_entry{"bàn", "numeral", "", "", "", ""}},
        // Taken as they stand: no trimming on either side.
        {" 空 ", newword_entry{" kōng ", "", " empty ", "", "", ""}},
        {"空", std::nullopt},
        // Only whole words count.
        {"你", std::nullopt},
        {"你好吗", std::nullopt},
        {"", std::nullopt},
        // Quotes and filter signs are plain characters of the word.
        {"名字' or m_chinese<>'", std::nullopt},
        {"*", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(find_newword(list, QString::fromUtf8(c.word)), c.expected);
    }
}

TEST(NewwordLookup, AWordWithAQuoteIsFoundLikeAnyOther) {
    const QString quoted = QString::fromUtf8("o'clock\tdiǎn\t\t\t\t\tw.wav\n");
    ASSERT_TRUE(find_newword(quoted, "o'clock"));
    EXPECT_EQ(find_newword(quoted, "o'clock")->m_sound, "w.wav");
}

TEST(NewwordLookup, AnEmptyListHoldsNoWord) {
    EXPECT_EQ(find_newword(QString(), QString()), std::nullopt);
    EXPECT_EQ(find_newword("\r\n\r\n", QString()), std::nullopt);
}

} // namespace
