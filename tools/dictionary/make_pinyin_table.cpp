// Writes the pinyin table: one UTF-8 line per reading with the fields word,
// pinyin1 (with tone marks, as the pinyin tool shows it) and pinyin2
// (numbered). Single characters take every Mandarin reading of the Unicode
// Han Database, the customary one first, then the other readings CC-CEDICT
// gives them; words take their CC-CEDICT readings, in simplified and in
// traditional form.
//
// Usage: make_pinyin_table <Unihan_Readings.txt.bz2> <cc-cedict all.js> <pinyin.txt>

#include "tools/dictionary/cedict_source.h"
#include "tools/unihan/unihan_readings.h"

#include <QSaveFile>
#include <cstdio>
#include <map>

namespace {

// Each word's readings in the order they were first met, numbered pinyin as
// the key of a reading.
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
    QString text() const {
        QString text;
        for (const auto& [word, readings] : by_word_)
            for (const QString& numbered : readings)
                text += word + u'\t' + marked_pinyin(numbered) + u'\t' + numbered + u'\n';
        return text;
    }

  private:
    std::map<QString, QStringList> by_word_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_pinyin_table <Unihan_Readings.txt.bz2> <all.js> <out>\n");
        return 2;
    }
    Readings readings;
    const bool read = read_mandarin_readings(
        QString::fromLocal8Bit(argv[1]), [&](char32_t code, QStringView readings_of_character) {
            const QString character = QString::fromUcs4(&code, 1);
            for (const QStringView reading : readings_of_character.split(u' ', Qt::SkipEmptyParts))
                readings.add(character, numbered_syllable(reading.toString(), 0));
        });
    if (!read) {
        std::fprintf(stderr, "make_pinyin_table: cannot unpack %s\n", argv[1]);
        return 1;
    }
    for (const cedict_entry& entry : read_cedict(QString::fromLocal8Bit(argv[2]))) {
        // Proper names keep their capitals out of the table; the reading is the same.
        const QString numbered = dictionary_pinyin(entry.pinyin).toLower();
        for (const QString& word : {entry.simplified, entry.traditional})
            if (is_han_word(word) && numbered.count(u' ') + 1 == word.toUcs4().size())
                readings.add(word, numbered);
    }
    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || !file.write(readings.text().toUtf8()) ||
        !file.commit()) {
        std::fprintf(stderr, "make_pinyin_table: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
