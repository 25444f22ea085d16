/*
 * Turns tone-marked pinyin into numbered pinyin and hands out single fields of the bzip2-packed
 * Unihan table. The field reader unpacks the whole file into memory through bzcat, then passes the
 * callback views into that text. They end with the call, so a callback that keeps a value must
 * copy it.
 */
#include "tools/unihan/unihan_readings.h"

#include <QProcess>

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
        return 0;
    }
}

} // namespace

QString numbered_syllable(const QString& marked, int neutral_tone) {
    QString letters;
    int tone = neutral_tone;
    // Form D splits a letter from its marks: "lǜ" comes as l, u, 0308, 0300. The diaeresis turns
    // the u just stored into v, and the grave sets tone 4.
    for (const QChar c : marked.normalized(QString::NormalizationForm_D)) {
        if (const int t = tone_of_mark(c.unicode()))
            tone = t;
        else if (c.unicode() == 0x0308 && letters.endsWith(u'u'))
            letters.back() = u'v';
        else if (c.isLetter())
            letters += c.toLower();
    }
    return letters + QString::number(tone);
}

bool is_han_word(const QString& word) {
    for (const uint code : word.toUcs4())
        if (QChar::script(code) != QChar::Script_Han)
            return false;
    return !word.isEmpty();
}

bool read_unihan_field(const QString& packed_path, QStringView field,
                       const std::function<void(char32_t, QStringView)>& take) {
    QProcess bzcat;
    bzcat.start(QStringLiteral("bzcat"), {packed_path});
    // Also false when bzcat cannot be started or takes over two minutes; `take` has not been
    // called then.
    if (!bzcat.waitForFinished(120000) || bzcat.exitCode() != 0)
        return false;
    const QString readings = QString::fromUtf8(bzcat.readAllStandardOutput());
    for (const QStringView line : QStringView(readings).split(u'\n')) {
        const auto fields = line.trimmed().split(u'\t');
        if (fields.size() < 3 || fields[1] != field || !fields[0].startsWith(u"U+"))
            continue;
        bool ok = false;
        const char32_t code = fields[0].mid(2).toUInt(&ok, 16);
        if (ok)
            take(code, fields[2]);
    }
    return true;
}

bool read_mandarin_readings(const QString& packed_path,
                            const std::function<void(char32_t, QStringView)>& take) {
    return read_unihan_field(packed_path, u"kMandarin", take);
}
