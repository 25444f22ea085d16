#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The lesson's new-word list (`jresourcefile/newwordfile.txt`): tab-separated
// text, one word a line, no heading line, in the columns of `dw_newword`.

// The seven columns of the list, in the order of its fields.
const QStringList& newword_columns();

// What the list holds of one word besides the word itself. The last three are
// file names relative to the lesson folder, as the list gives them.
struct newword_entry {
    QString m_pinyin;
    QString m_cixing;
    QString m_english;
    QString m_flash;
    QString m_ybflash;
    QString m_sound;

    bool operator==(const newword_entry&) const = default;
};

// The first line of the list text, in file order, whose `m_chinese` equals
// `word` exactly (letter for letter, no trimming); none when no line does.
// Missing fields read as empty texts.
std::optional<newword_entry> find_newword(const QString& list, const QString& word);
