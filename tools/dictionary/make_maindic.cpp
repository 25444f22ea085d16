// Writes the main dictionary table from CC-CEDICT: one UTF-8 line per entry
// with the twelve tab-separated fields of the text tools' dictionary grid.
// Entries are grouped by their simplified phrase in a reader's order, so
// that a phrase's first row is its everyday sense: real meanings before
// rows that only point elsewhere (variants, "used in", surnames), then
// proper names; among them, a character's readings in the Unicode Han
// Database's customary order.
//
// Usage: make_maindic <cc-cedict all.js> <Unihan_Readings.txt.bz2> <maindic_English.txt>

#include "tools/dictionary/cedict_source.h"
#include "tools/dictionary/customary_readings.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <numeric>
#include <utility>

namespace {

QString field(QString text) {
    return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ').trimmed();
}

// A sense that only points to another word or names a surname.
bool points_elsewhere(const QString& sense) {
    static const QRegularExpression pointer(QStringLiteral(
        "^((old|archaic|ancient|erroneous|unofficial|Japanese|Korean) )?variant of |^used in |"
        "^surname "));
    return pointer.match(sense).hasMatch();
}

// Everyday senses first, then rows that only point elsewhere, then proper names.
int rank(const cedict_entry& entry) {
    if (!entry.pinyin.isEmpty() && entry.pinyin.front().isUpper())
        return 2;
    return std::all_of(entry.senses.begin(), entry.senses.end(), points_elsewhere) ? 1 : 0;
}

// Where the reading stands among the character's customary readings; a
// word's entries, and readings the database does not give, keep their order.
qsizetype reading_place(const cedict_entry& entry, const QHash<QString, QStringList>& customary) {
    const auto readings = customary.constFind(entry.simplified);
    if (readings == customary.constEnd())
        return 0;
    const qsizetype place = readings->indexOf(dictionary_pinyin(entry.pinyin).toLower());
    return place >= 0 ? place : readings->size();
}

// CC-CEDICT joins near-synonyms of one sense with "; "; each becomes a
// meaning of its own, so that a search finds "hello" in "hello; hi". A "; "
// inside brackets belongs to a note and stays.
QStringList meanings_of(const QString& sense) {
    QStringList meanings;
    QString meaning;
    int depth = 0;
    for (qsizetype i = 0; i < sense.size(); ++i) {
        const QChar c = sense[i];
        depth += (c == u'(' || c == u'[') - (c == u')' || c == u']');
        if (depth == 0 && c == u';' && sense.mid(i + 1, 1) == u" ") {
            meanings << meaning;
            meaning.clear();
            ++i;
        } else {
            meaning += c;
        }
    }
    return meanings << meaning;
}

// The real senses before those that point elsewhere. CC-CEDICT writes a verb
// as "to eat"; the bare "eat" follows it, so that a search for the word
// finds it (not for a meaning with a note, which nobody types).
QString senses_field(const QStringList& senses) {
    QStringList ordered;
    std::copy_if(senses.begin(), senses.end(), std::back_inserter(ordered),
                 [](const QString& sense) { return !points_elsewhere(sense); });
    std::copy_if(senses.begin(), senses.end(), std::back_inserter(ordered), points_elsewhere);
    QStringList meanings;
    for (const QString& sense : ordered)
        for (const QString& meaning : meanings_of(field(sense).replace(u'/', u' '))) {
            const QString cleaned = meaning.trimmed();
            if (cleaned.isEmpty())
                continue;
            meanings << cleaned;
            static const QRegularExpression verb(QStringLiteral("^to ([^(\\[]+)$"));
            if (const auto match = verb.match(cleaned); match.hasMatch())
                meanings << match.captured(1).trimmed();
        }
    meanings.removeDuplicates();
    return u'/' + meanings.join(u'/') + u'/';
}

QString first_letters(const QString& pinyin) {
    QString letters;
    for (const QStringView syllable : QStringView(pinyin).split(u' ', Qt::SkipEmptyParts))
        letters += syllable.front().toLower();
    return letters;
}

QString toneless(QString pinyin) {
    pinyin.remove(QRegularExpression(QStringLiteral("[0-4](?= |$)")));
    return pinyin.toLower();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(
            stderr,
            "usage: make_maindic <all.js> <Unihan_Readings.txt.bz2> <maindic_English.txt>\n");
        return 2;
    }
    const std::vector<cedict_entry> entries = read_cedict(QString::fromLocal8Bit(argv[1]));
    const QHash<QString, QStringList> customary =
        read_customary_readings(QString::fromLocal8Bit(argv[2]));
    std::vector<std::pair<int, qsizetype>> place_in_phrase;
    place_in_phrase.reserve(entries.size());
    for (const cedict_entry& entry : entries)
        place_in_phrase.emplace_back(rank(entry), reading_place(entry, customary));
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (entries[a].simplified != entries[b].simplified)
            return entries[a].simplified < entries[b].simplified;
        return place_in_phrase[a] < place_in_phrase[b];
    });
    QString text;
    text.reserve(qsizetype(entries.size()) * 80);
    long row = 0;
    long phrase = 0;
    QString previous;
    for (const size_t index : order) {
        const cedict_entry& entry = entries[index];
        const QString simplified = field(entry.simplified);
        if (simplified.isEmpty())
            continue;
        if (simplified != previous)
            ++phrase;
        previous = simplified;
        const QString pinyin = dictionary_pinyin(field(entry.pinyin));
        const QStringList fields = {simplified,
                                    pinyin,
                                    QString::number(index + 1),
                                    QString(),
                                    QString(),
                                    QString(),
                                    senses_field(entry.senses),
                                    field(entry.traditional),
                                    QString::number(++row),
                                    QString::number(phrase),
                                    first_letters(pinyin),
                                    toneless(pinyin)};
        text += fields.join(u'\t') + u'\n';
    }
    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || !file.write(text.toUtf8()) || !file.commit()) {
        std::fprintf(stderr, "make_maindic: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("make_maindic: %ld entries\n", row);
    return 0;
}
