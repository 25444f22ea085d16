#include "client/newwords/newword_lookup.h"

#include "platform/core/data_table.h"

const QStringList& newword_columns() {
    // Made once and never destroyed.
    static const QStringList& columns = *new QStringList{
        "m_chinese", "m_pinyin", "m_cixing", "m_english", "m_flash", "m_ybflash", "m_sound"};
    return columns;
}

std::optional<newword_entry> find_newword(const QString& list, const QString& word) {
    platform::DataTable dw_newword(newword_columns());
    dw_newword.import_text(list);
    // The word is compared as it stands: a lookup by text, never a filter
    // expression, so quotes and other signs in it mean nothing.
    dw_newword.set_filter([&word](const platform::DataTable::Row& row) {
        return row.front().value_or(QString()) == word;
    });
    if (dw_newword.row_count() <= 0)
        return std::nullopt;
    const auto field = [&](const char* column) {
        return dw_newword.text(1, QString::fromLatin1(column));
    };
    return newword_entry{field("m_pinyin"), field("m_cixing"),  field("m_english"),
                         field("m_flash"),  field("m_ybflash"), field("m_sound")};
}
