#pragma once

#include "client/texttools/lookup_table.h"
#include "client/texttools/text_scan.h"

#include <QString>
#include <initializer_list>
#include <optional>

// Small tables for the text tools' tests, written as their files are.
struct dictionary_row {
    std::optional<QString> phrase;
    std::optional<QString> pinyin;
    std::optional<QString> english;
    std::optional<QString> big5;
    std::optional<QString> memo = std::nullopt;
    std::optional<QString> self = std::nullopt;
};

inline QString dictionary_text(std::initializer_list<dictionary_row> rows) {
    QString text;
    for (const dictionary_row& row : rows) {
        QStringList fields(12);
        fields[0] = row.phrase.value_or(QString());
        fields[1] = row.pinyin.value_or(QString());
        fields[4] = row.memo.value_or(QString());
        fields[5] = row.self.value_or(QString());
        fields[6] = row.english.value_or(QString());
        fields[7] = row.big5.value_or(QString());
        text += fields.join(u'\t') + u'\n';
    }
    return text;
}

inline lookup_table dictionary_table(std::initializer_list<dictionary_row> rows) {
    lookup_table table(dictionary_columns());
    table.import_text(dictionary_text(rows));
    return table;
}

// The meanings of a list that repeat an earlier one, as a learner would
// read them twice: "X" after "to X", or the same meaning again.
inline QStringList repeated_meanings(const QStringList& meanings) {
    QStringList seen;
    QStringList repeated;
    for (const QString& meaning : meanings) {
        const QString trimmed = meaning.trimmed();
        if (seen.contains(trimmed))
            repeated << trimmed;
        seen << trimmed;
        if (trimmed.startsWith(QStringLiteral("to ")))
            seen << trimmed.mid(3);
    }
    return repeated;
}

inline lookup_table pinyin_table(const QString& text) {
    lookup_table table(pinyin_columns());
    table.import_text(text);
    return table;
}
