#include "client/texttools/lookup_table.h"

#include <gtest/gtest.h>

namespace {

// Each word of a row's second cell, and the first cell in upper case.
void word_keys(const lookup_table& table, long row, const std::function<void(QStringView)>& add) {
    for (const QStringView word :
         table.item(row, 1).value_or(u"").tokenize(u' ', Qt::SkipEmptyParts))
        add(word);
    add(table.item(row, 0).value_or(u"").toString().toUpper());
}

TEST(LookupTable, FindsRowsByTheKeysDerivedFromThem) {
    lookup_table table({"name", "words"});
    table.import_text("a\tred blue red\nb\tblue\nc\n\tgreen red\n");
    const struct {
        const char* key;
        std::vector<long> rows;
    } cases[] = {
        {"red", {0, 3}}, {"blue", {0, 1}}, {"B", {1}}, {"", {3}}, {"violet", {}}, {"re", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.rows_keyed(word_keys, QString::fromUtf8(c.key)), c.rows) << c.key;

    // New rows, a new index.
    table.import_text("x\tred\n");
    EXPECT_EQ(table.rows_keyed(word_keys, u"red"), std::vector<long>{0});
    EXPECT_EQ(table.rows_keyed(word_keys, u"blue"), std::vector<long>{});
}

// A large file's reading and indexing ask between runs of rows whether to
// give up, so that the program's end need not wait for them: a reading given
// up leaves no rows, an index given up is not kept and the first lookup
// builds it whole.
TEST(LookupTable, GivesUpReadingAndIndexingBetweenRunsOfRows) {
    QString text;
    for (int row = 0; row < 20000; ++row)
        text += QStringLiteral("k%1\tw%2 w%1\n").arg(row).arg(row % 7);
    lookup_table table({"name", "words"});
    int asked = 0;
    const auto give_up_at_second = [&] { return ++asked == 2; };

    table.import_text(text, give_up_at_second);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(table.row_count(), 0);
    table.import_text(text, [] { return false; });
    ASSERT_EQ(table.row_count(), 20000);

    asked = 0;
    table.prepare_rows_of(0, give_up_at_second);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(table.rows_of(0, u"k19999"), std::vector<long>{19999});
    asked = 0;
    table.prepare_rows_keyed(word_keys, give_up_at_second);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(table.rows_keyed(word_keys, u"w19999"), std::vector<long>{19999});
    EXPECT_EQ(table.rows_keyed(word_keys, u"K3"), std::vector<long>{3});
}

} // namespace
