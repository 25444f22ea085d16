// Writes the main dictionary table from CC-CEDICT: one UTF-8 line per entry
// with the twelve tab-separated fields of the text tools' dictionary grid.
// Entries are grouped by their simplified phrase in a reader's order, so
// that a phrase's first row, and the first meaning of that row, is its
// everyday sense:
//
// - the row and meaning the reviewed table of everyday senses names;
// - real meanings, then rows of only onomatopoeia, literary, old, dialect
//   or classifier meanings, then rows that only point elsewhere (variants,
//   "used in", surnames), then proper names;
// - among real rows, those whose traditional form is the one the
//   simplified/traditional table gives for the phrase (后 as 後, 里 as 裡);
// - then readings in the order of their characters' customary readings
//   (see `reading_place`).
//
// Inside a row, the marked senses (literary, old, ...) follow the others
// and pointers come last. References to other words are written as a
// reader reads them (`shown_references`: "see 花 (huā)").
//
// The words of the reviewed list search_only_words.txt carry the search-only
// mark in their column `self`: the search finds them, the text tools do not
// cut them from running text. The first word of each pair of the reviewed
// list overlapping_words.txt names the second, in its simplified and
// traditional forms, after the mark `passed_over_before_mark`: the text
// tools pass over the first where the second starts inside it; so does a
// word of time before a verb that jieba counts more (将来 before 来自,
// `adverb_verb_pairs`). The word of
// each line of the reviewed list passed_over_after.txt names the character
// before it, in its forms, after the mark `passed_over_after_mark`: the text
// tools pass over the word right after that character. A character of which
// traditional text writes a variant form names the pairs of variant and
// standard form after the mark `variant_forms_mark` (`variant_forms`). Last,
// a word that jieba's word list counts as a verb or a noun (`word_classes`,
// which asks CC-CEDICT's senses too) carries its class after the mark
// `word_class_mark`.
//
// Usage: make_maindic <cc-cedict all.js> <Unihan_Readings.txt.bz2>
//                     <everyday_senses.txt> <search_only_words.txt>
//                     <overlapping_words.txt> <passed_over_after.txt>
//                     <jieba dict.txt> <application folder>
//                     <maindic_English.txt>
// where the application folder holds the conversion tables already.

#include "client/app/class_isnconvert.h"
#include "client/app/globals.h"
#include "client/app/search_only_mark.h"
#include "tools/dictionary/cedict_source.h"
#include "tools/dictionary/cross_references.h"
#include "tools/dictionary/customary_readings.h"
#include "tools/dictionary/everyday_senses.h"
#include "tools/dictionary/variant_forms.h"
#include "tools/dictionary/word_classes.h"
#include "tools/dictionary/word_list.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

QString field(QString text) {
    return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ').trimmed();
}

// A sense that only points to another word or names a surname.
bool points_elsewhere(const QString& meaning) {
    static const QRegularExpression& pointer = *new QRegularExpression(QStringLiteral(
        "^((old|archaic|ancient|erroneous|unofficial|Japanese|Korean) )?variant of |^used in |"
        "^surname "));
    return pointer.match(meaning).hasMatch();
}

// A sense a learner rarely means: marked as onomatopoeia, literary, old or
// dialect, or a classifier.
bool is_marked(const QString& meaning) {
    static const QRegularExpression& marked = *new QRegularExpression(QStringLiteral(
        "^\\((onom\\.|literary|archaic|old|classical|dialect|Cantonese)\\)|^classifier[ :]"));
    return marked.match(meaning).hasMatch();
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

// One sense of an entry: its meanings, as CC-CEDICT joins them with "; ".
using sense_meanings = QStringList;

// Where a sense goes in its row: plain, marked, pointer.
int sense_place(const sense_meanings& sense) {
    return points_elsewhere(sense.front()) ? 2 : is_marked(sense.front()) ? 1 : 0;
}

// The entry's senses in a reader's order.
std::vector<sense_meanings> ordered_senses(const cedict_entry& entry) {
    std::vector<sense_meanings> senses;
    for (const QString& sense : entry.senses) {
        sense_meanings meanings;
        for (const QString& meaning : meanings_of(field(sense).replace(u'/', u' ')))
            if (const QString cleaned = meaning.trimmed(); !cleaned.isEmpty())
                meanings << cleaned;
        if (!meanings.isEmpty())
            senses.push_back(meanings);
    }
    std::stable_sort(senses.begin(), senses.end(),
                     [](const sense_meanings& a, const sense_meanings& b) {
                         return sense_place(a) < sense_place(b);
                     });
    return senses;
}

// The first place of the row among its phrase's rows (see the opening comment).
int row_class(const cedict_entry& entry, const std::vector<sense_meanings>& senses) {
    if (!entry.pinyin.isEmpty() && entry.pinyin.front().isUpper())
        return 3;
    const auto all_at_least = [&](int place) {
        return std::all_of(senses.begin(), senses.end(), [&](const sense_meanings& sense) {
            return sense_place(sense) >= place;
        });
    };
    return all_at_least(2) ? 2 : all_at_least(1) ? 1 : 0;
}

// CC-CEDICT writes a verb as "to eat"; the bare "eat" follows it, so that a
// search for the word finds it (not for a meaning with a note, which nobody
// types). The text tools show it once (`meanings_once`). The senses are
// ordered, and the everyday ones found, as CC-CEDICT writes them; only
// here do their references take the reader's form.
QString senses_field(const std::vector<sense_meanings>& senses) {
    QStringList meanings;
    for (const sense_meanings& sense : senses)
        for (const QString& written : sense) {
            const QString meaning = shown_references(written);
            meanings << meaning;
            static const QRegularExpression& verb =
                *new QRegularExpression(QStringLiteral("^to ([^(\\[]+)$"));
            if (const auto match = verb.match(meaning); match.hasMatch())
                meanings << match.captured(1).trimmed();
        }
    meanings.removeDuplicates();
    return u'/' + meanings.join(u'/') + u'/';
}

// Each everyday sense of the table moved to the front of the first row of
// its word and reading that holds it, its meaning first in the sense;
// whether each entry holds one. Ends the program when a sense of the table
// is found in no entry, so that the table stays true to the dictionary.
std::vector<bool> put_everyday_senses_first(const std::vector<cedict_entry>& entries,
                                            std::vector<std::vector<sense_meanings>>& senses,
                                            const std::vector<everyday_sense>& table) {
    QHash<QString, std::vector<size_t>> by_word;
    for (size_t i = 0; i < entries.size(); ++i)
        by_word[entries[i].simplified].push_back(i);
    std::vector<bool> chosen(entries.size(), false);
    const auto move_first = [](const everyday_sense& wanted, std::vector<sense_meanings>& row) {
        for (auto sense = row.begin(); sense != row.end(); ++sense)
            if (const qsizetype at = sense->indexOf(wanted.meaning); at >= 0) {
                sense->move(at, 0);
                std::rotate(row.begin(), sense, sense + 1);
                return true;
            }
        return false;
    };
    for (const everyday_sense& wanted : table) {
        const std::vector<size_t> rows = by_word.value(wanted.word);
        const auto found = std::find_if(rows.begin(), rows.end(), [&](size_t i) {
            return dictionary_pinyin(entries[i].pinyin) == wanted.pinyin &&
                   move_first(wanted, senses[i]);
        });
        if (found == rows.end()) {
            std::fprintf(stderr, "make_maindic: no entry %s %s holds \"%s\"\n",
                         qPrintable(wanted.word), qPrintable(wanted.pinyin),
                         qPrintable(wanted.meaning));
            std::exit(1);
        }
        chosen[*found] = true;
    }
    return chosen;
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

// The column `self` of the first word of each overlapping pair: the mark
// and the second word in each of its forms; and of each word that gives way
// after a character: the mark and the character in each of its forms. Ends
// the program when a word of a pair or line is no entry, or the word that
// gives way is search-only, so that the lists stay true to the dictionary.
QHash<QString, QString> passed_over_marks(const std::vector<cedict_entry>& entries,
                                          const QSet<QString>& search_only,
                                          const QHash<QString, QStringList>& pairs,
                                          const QHash<QString, QStringList>& after) {
    QHash<QString, QStringList> forms;
    for (const cedict_entry& entry : entries)
        forms[entry.simplified] << entry.simplified << entry.traditional;
    QHash<QString, QString> marks;
    const auto mark = [&](const QString& word, const QStringList& named, QStringView name) {
        QStringList named_forms;
        for (const QString& other : named)
            named_forms << forms.value(other);
        if (!forms.contains(word) || search_only.contains(word) ||
            named_forms.size() < 2 * named.size()) {
            std::fprintf(stderr, "make_maindic: the words beside %s are not entries\n",
                         qPrintable(word));
            std::exit(1);
        }
        named_forms.removeDuplicates();
        QString& text = marks[word];
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + name.toString() + u' ' +
                named_forms.join(u' ');
    };
    for (auto pair = pairs.cbegin(); pair != pairs.cend(); ++pair)
        mark(pair.key(), pair.value(), passed_over_before_mark);
    QHash<QString, QStringList> characters_before;
    for (auto line = after.cbegin(); line != after.cend(); ++line)
        for (const QString& word : line.value())
            characters_before[word] << line.key();
    for (auto word = characters_before.cbegin(); word != characters_before.cend(); ++word)
        mark(word.key(), word.value(), passed_over_after_mark);
    return marks;
}

// The column `self` of a word the cut may take: its marks, its variant
// forms, then its class.
QString self_marks(const QString& passed_over, const QStringList& variants,
                   QStringView word_class) {
    QStringList marks;
    if (!passed_over.isEmpty())
        marks << passed_over;
    if (!variants.isEmpty())
        marks << variant_forms_mark.toString() << variants;
    if (!word_class.isEmpty())
        marks << word_class_mark.toString() << word_class.toString();
    return marks.join(u' ');
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 10) {
        std::fprintf(stderr, "usage: make_maindic <all.js> <Unihan_Readings.txt.bz2> "
                             "<everyday_senses.txt> <search_only_words.txt> "
                             "<overlapping_words.txt> <passed_over_after.txt> "
                             "<jieba dict.txt> <application folder> <maindic_English.txt>\n");
        return 2;
    }
    const std::vector<cedict_entry> entries = read_cedict(QString::fromLocal8Bit(argv[1]));
    const QHash<QString, QStringList> customary =
        read_customary_readings(QString::fromLocal8Bit(argv[2]), entries);
    std::vector<std::vector<sense_meanings>> senses;
    senses.reserve(entries.size());
    for (const cedict_entry& entry : entries)
        senses.push_back(ordered_senses(entry));
    const std::vector<bool> everyday = put_everyday_senses_first(
        entries, senses, read_everyday_senses(QString::fromLocal8Bit(argv[3])));
    const QSet<QString> search_only = read_word_list(QString::fromLocal8Bit(argv[4]));
    const word_counts jieba(QString::fromLocal8Bit(argv[7]));
    const QHash<QString, QStringView> classes = word_classes(jieba, entries);
    QHash<QString, QStringList> overlapping = read_word_pairs(QString::fromLocal8Bit(argv[5]));
    const QHash<QString, QStringList> adverb_pairs = adverb_verb_pairs(jieba, classes, entries);
    for (auto pair = adverb_pairs.cbegin(); pair != adverb_pairs.cend(); ++pair)
        if (!search_only.contains(pair.key())) {
            QStringList& named = overlapping[pair.key()];
            named << pair.value();
            named.removeDuplicates();
        }
    const QHash<QString, QString> passed_over = passed_over_marks(
        entries, search_only, overlapping, read_word_pairs(QString::fromLocal8Bit(argv[6])));
    const QHash<QString, QStringList> variants = variant_forms(entries);
    g_currentdir = QString::fromLocal8Bit(argv[8]) + u'/';
    class_isnconvert convert;
    if (convert.initialize() != 1) {
        std::fprintf(stderr, "make_maindic: no conversion tables in %s\n", argv[8]);
        return 1;
    }
    std::vector<std::tuple<bool, int, bool, qsizetype>> place_in_phrase;
    place_in_phrase.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        place_in_phrase.emplace_back(
            !everyday[i], row_class(entries[i], senses[i]),
            convert.tobig5(entries[i].simplified) != entries[i].traditional,
            reading_place(entries[i].simplified, dictionary_pinyin(entries[i].pinyin), customary));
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
        const QString self =
            search_only.contains(simplified)
                ? search_only_mark.toString()
                : self_marks(passed_over.value(simplified), variants.value(simplified),
                             classes.value(simplified));
        const QStringList fields = {simplified,
                                    pinyin,
                                    QString::number(index + 1),
                                    QString(),
                                    QString(),
                                    self,
                                    senses_field(senses[index]),
                                    field(entry.traditional),
                                    QString::number(++row),
                                    QString::number(phrase),
                                    first_letters(pinyin),
                                    toneless(pinyin)};
        text += fields.join(u'\t') + u'\n';
    }
    QSaveFile file(QString::fromLocal8Bit(argv[9]));
    if (!file.open(QIODevice::WriteOnly) || !file.write(text.toUtf8()) || !file.commit()) {
        std::fprintf(stderr, "make_maindic: cannot write %s\n", argv[9]);
        return 1;
    }
    std::printf("make_maindic: %ld entries\n", row);
    return 0;
}
