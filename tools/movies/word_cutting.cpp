/*
 * Collects runs of Han characters and cuts each greedily from the left, so a word does not reach
 * across punctuation or other scripts.
 */
#include "tools/movies/word_cutting.h"

#include <QStringDecoder>

namespace movies {
namespace {

bool is_chinese(char32_t code) {
    return QChar::script(code) == QChar::Script_Han;
}

void cut_run(const QList<char32_t>& run, const QSet<QString>& words, QStringList& cut) {
    for (qsizetype at = 0; at < run.size();) {
        qsizetype length = std::min(longest_word, run.size() - at);
        // Shortens the piece until the lexicon holds it. A single character needs no entry, so
        // each round moves on by at least one and the loop ends.
        while (length > 1 && !words.contains(QString::fromUcs4(run.data() + at, length)))
            --length;
        cut.append(QString::fromUcs4(run.data() + at, length));
        at += length;
    }
}

} // namespace

QSet<QString> lexicon_words(const QByteArray& lexicon) {
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    const QString text = utf16(lexicon);
    QSet<QString> words;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        // Skips lines without a tab (-1) and lines that begin with one (0).
        if (tab > 0)
            words.insert(line.left(tab).toString());
    }
    return words;
}

QStringList cut_into_words(const QString& text, const QSet<QString>& words) {
    QStringList cut;
    QList<char32_t> run;
    for (const char32_t code : text.toUcs4()) {
        if (is_chinese(code)) {
            run.append(code);
            continue;
        }
        cut_run(run, words, cut);
        run.clear();
    }
    // The text may end inside a run; an empty run adds nothing.
    cut_run(run, words, cut);
    return cut;
}

} // namespace movies
