#pragma once

// Cutting Chinese text into words the way the speech library reads it: at
// each place the longest word of the lexicon, else a single character.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

namespace movies {

// The longest word the cutting looks for, as the speech library reads.
constexpr qsizetype longest_word = 5;

// The words of the speech library's lexicon file: UTF-16LE lines, each the
// word and a TAB before its reading.
QSet<QString> lexicon_words(const QByteArray& lexicon);

// The runs of Chinese characters of `text`, cut into words: at each place
// the longest one of at most `longest_word` characters that `words` holds,
// else one character.
QStringList cut_into_words(const QString& text, const QSet<QString>& words);

} // namespace movies
