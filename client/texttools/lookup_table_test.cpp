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

} // namespace
