// Writes the pinyin table: one UTF-8 line per reading with the fields word,
// pinyin1 (with tone marks, as the pinyin tool shows it) and pinyin2
// (numbered). Single characters take every Mandarin reading of the Unicode
// Han Database, the customary one first, then the other readings CC-CEDICT
// gives them; words take their CC-CEDICT readings, in simplified and in
// traditional form.
//
// Usage: make_pinyin_table <Unihan_Readings.txt.bz2> <cc-cedict all.js> <pinyin.txt>

#include "tools/dictionary/cedict_source.h"

#include <QProcess>
#include <QSaveFile>
#include <cstdio>
#include <map>

namespace {

int tone_of_mark(char16_t mark) {
    switch (mark) {
    case 0x0304:
        return 1;
    case 0x0301:
        return 2;
    case 0x030C:
        return 3;
    case 0x0300:
        return 4;
    default:
        return -1;
    }
}

// "lǜ" -> "lv4", "de" -> "de0".
QString numbered_syllable(const QString& marked) {
    QString letters;
    int tone = 0;
    for (const QChar c : marked.normalized(QString::NormalizationForm_D)) {
        if (const int t = tone_of_mark(c.unicode()); t > 0)
            tone = t;
        else if (c.unicode() == 0x0308)
            letters.back() = u'v';
        else
            letters += c;
    }
    return letters + QString::number(tone);
}

bool is_han_word(const QString& word) {
    for (const uint code : word.toUcs4())
        if (QChar::script(code) != QChar::Script_Han)
            return false;
    return !word.isEmpty();
}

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
    QProcess bzcat;
    bzcat.start(QStringLiteral("bzcat"), {QString::fromLocal8Bit(argv[1])});
    if (!bzcat.waitForFinished(120000) || bzcat.exitCode() != 0) {
        std::fprintf(stderr, "make_pinyin_table: cannot unpack %s\n", argv[1]);
        return 1;
    }
    const QString unihan = QString::fromUtf8(bzcat.readAllStandardOutput());
    for (const QStringView line : QStringView(unihan).split(u'\n')) {
        const auto fields = line.trimmed().split(u'\t');
        if (fields.size() < 3 || fields[1] != u"kMandarin" || !fields[0].startsWith(u"U+"))
            continue;
        bool ok = false;
        const char32_t code = fields[0].mid(2).toUInt(&ok, 16);
        if (!ok)
            continue;
        const QString character = QString::fromUcs4(&code, 1);
        for (const QStringView reading : fields[2].split(u' ', Qt::SkipEmptyParts))
            readings.add(character, numbered_syllable(reading.toString()));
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
