// Writes the pinyin table: one UTF-8 line per reading with the fields word,
// pinyin1 (with tone marks, as the pinyin tool shows it) and pinyin2
// (numbered). Single characters take every Mandarin reading of the Unicode
// Han Database and the other readings CC-CEDICT gives them; words take their
// CC-CEDICT readings, in simplified and in traditional form. A word's
// readings come in the order of its characters' customary readings, the
// most frequent in running text first (`reading_place`). The words of the
// reviewed list search_only_words.txt, which running text almost never means
// where their characters stand, are left out: the table serves only the cut
// of running text.
//
// Usage: make_pinyin_table <Unihan_Readings.txt.bz2> <cc-cedict all.js>
//                          <search_only_words.txt> <pinyin.txt>

#include "tools/dictionary/cedict_source.h"
#include "tools/dictionary/customary_readings.h"
#include "tools/dictionary/word_list.h"
#include "tools/unihan/unihan_readings.h"

#include <QSaveFile>
#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Each word's readings, numbered pinyin as the key of a reading; those of
// the same place keep the order they were first met in.
class Readings {
  public:
    void add(const QString& word, const QString& numbered) {
        auto& list = by_word_[word];
        const QString key = numbered.toLower();
        for (const QString& known : list)
            if (known.toLower() == key)
                return;
        list << numbered;
    }
    QString text(const QHash<QString, QStringList>& customary) const {
        QString text;
        for (const auto& [word_of_readings, readings_met] : by_word_) {
            const QString& word = word_of_readings;
            QStringList readings = readings_met;
            std::stable_sort(
                readings.begin(), readings.end(), [&](const QString& a, const QString& b) {
                    return reading_place(word, a, customary) < reading_place(word, b, customary);
                });
            for (const QString& numbered : readings)
                text += word + u'\t' + marked_pinyin(numbered) + u'\t' + numbered + u'\n';
        }
        return text;
    }

  private:
    std::map<QString, QStringList> by_word_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_pinyin_table <Unihan_Readings.txt.bz2> <all.js> "
                             "<search_only_words.txt> <out>\n");
        return 2;
    }
    const std::vector<cedict_entry> entries = read_cedict(QString::fromLocal8Bit(argv[2]));
    const QHash<QString, QStringList> customary =
        read_customary_readings(QString::fromLocal8Bit(argv[1]), entries);
    const QSet<QString> search_only = read_word_list(QString::fromLocal8Bit(argv[3]));
    Readings readings;
    for (auto it = customary.cbegin(); it != customary.cend(); ++it)
        for (const QString& numbered : *it)
            readings.add(it.key(), numbered);
    for (const cedict_entry& entry : entries) {
        if (search_only.contains(entry.simplified))
            continue;
        // Proper names keep their capitals out of the table; the reading is the same.
        const QString numbered = dictionary_pinyin(entry.pinyin).toLower();
        for (const QString& word : {entry.simplified, entry.traditional})
            if (is_han_word(word) && numbered.count(u' ') + 1 == word.toUcs4().size())
                readings.add(word, numbered);
    }
    QSaveFile file(QString::fromLocal8Bit(argv[4]));
    if (!file.open(QIODevice::WriteOnly) || !file.write(readings.text(customary).toUtf8()) ||
        !file.commit()) {
        std::fprintf(stderr, "make_pinyin_table: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
