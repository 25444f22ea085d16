/*
 * Turns the JavaScript data module of a Chinese dictionary into entries and rewrites numbered
 * pinyin in two ways: in the dictionary's own spelling, or with tone marks. Reading ends the
 * program on bad input, so a caller of read_cedict never gets an empty list. Both pinyin functions
 * split at blanks, treat each syllable by itself and join the results with single blanks.
 */
#include "tools/dictionary/cedict_source.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::exit(1);
}

// The vowel that carries the mark: a or e, the o of "ou", else the last
// vowel; in a syllable of a nasal alone (嗯 ń, ńg, 呣 ḿ), the nasal.
qsizetype marked_letter(const QString& letters) {
    for (const QChar first : {u'a', u'e'})
        if (const qsizetype at = letters.indexOf(first, 0, Qt::CaseInsensitive); at >= 0)
            return at;
    if (const qsizetype at = letters.indexOf(QStringLiteral("ou"), 0, Qt::CaseInsensitive); at >= 0)
        return at;
    // Searching from the end puts the mark of "dui" on the i and that of "liu" on the u.
    for (qsizetype i = letters.size() - 1; i >= 0; --i)
        if (QStringLiteral("iouüIOUÜ").contains(letters[i]))
            return i;
    for (qsizetype i = 0; i < letters.size(); ++i)
        if (QStringLiteral("mnMN").contains(letters[i]))
            return i;
    return -1;
}

// For "lv4" the v becomes ü, the digit is cut off as tone 4, and the combining grave goes in after
// the ü at index 1, giving "lǜ".
QString marked_syllable(QString syllable) {
    syllable.replace(u'v', u'ü').replace(u'V', u'Ü');
    syllable.replace(QStringLiteral("u:"), QStringLiteral("ü"));
    syllable.replace(QStringLiteral("U:"), QStringLiteral("Ü"));
    if (syllable.isEmpty() || !syllable.back().isDigit())
        return syllable;
    const int tone = syllable.back().digitValue();
    syllable.chop(1);
    static const char16_t marks[] = {0, 0x0304, 0x0301, 0x030C, 0x0300};
    const qsizetype at = marked_letter(syllable);
    // The range check keeps the index inside `marks`. Tones 0 and 5 get no mark but have already
    // lost their digit, so "ma0" gives "ma".
    if (tone >= 1 && tone <= 4 && at >= 0)
        syllable.insert(at + 1, QChar(marks[tone]));
    // Joins letter and combining mark into one character where Unicode has one; m with a grave has
    // none and stays two.
    return syllable.normalized(QString::NormalizationForm_C);
}

} // namespace

std::vector<cedict_entry> read_cedict(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read " + path);
    const QByteArray module = file.readAll();
    // The JSON parser refuses "export default" and whatever follows the object, so only the text
    // from the first to the last brace is parsed.
    const qsizetype start = module.indexOf('{');
    const qsizetype end = module.lastIndexOf('}');
    if (start < 0 || end < start)
        fail(path + " holds no object");
    const QJsonArray all =
        QJsonDocument::fromJson(module.mid(start, end - start + 1)).object().value("all").toArray();
    // Text that fails to parse also ends here, since it yields an empty array.
    if (all.isEmpty())
        fail(path + " holds no entries");
    std::vector<cedict_entry> entries;
    entries.reserve(all.size());
    for (const QJsonValue& value : all) {
        const QJsonArray fields = value.toArray();
        cedict_entry entry{fields[0].toString(), fields[1].toString(), fields[2].toString(), {}};
        // The senses may be an array or a single string; either way they become a list.
        if (fields[3].isArray())
            for (const QJsonValue& sense : fields[3].toArray())
                entry.senses << sense.toString();
        else
            entry.senses << fields[3].toString();
        entries.push_back(std::move(entry));
    }
    return entries;
}

QString dictionary_pinyin(const QString& cedict_pinyin) {
    QStringList syllables = cedict_pinyin.split(u' ', Qt::SkipEmptyParts);
    for (QString& syllable : syllables) {
        syllable.replace(QStringLiteral("u:"), QStringLiteral("v"));
        syllable.replace(QStringLiteral("U:"), QStringLiteral("V"));
        // The size check leaves a lone "5" alone, as it is then no tone; "ma5" becomes "ma0".
        if (syllable.size() > 1 && syllable.back() == u'5')
            syllable.back() = u'0';
    }
    return syllables.join(u' ');
}

QString marked_pinyin(const QString& numbered) {
    QStringList syllables = numbered.split(u' ', Qt::SkipEmptyParts);
    for (QString& syllable : syllables)
        syllable = marked_syllable(syllable);
    return syllables.join(u' ');
}
