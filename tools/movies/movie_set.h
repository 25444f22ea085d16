#pragma once

// The animation resources of the sample course: which characters and words
// get movies, and the index files that find them.
//
// Only what the sample lessons and the start movie show gets a movie, which
// keeps the build quick; the stroke data holds some 9500 characters.

#include "tools/course/course_source.h"

#include <QString>
#include <QStringList>

namespace movies {

// The start movie of the side panel writes this word.
inline const QString start_word = QStringLiteral("汉语");

struct MovieTexts {
    QStringList characters; // every Chinese character shown, in the order first seen
    QStringList words;      // the lessons' new words, in order, each once
};

MovieTexts course_texts(const course::Course& course);

// Entry names of the stroke-order archive, plain ASCII so that any archive
// library finds them: "u" and the character's code point in hexadecimal.
QString stroke_entry_name(const QString& character);

// One line "id<TAB>chinese<TAB>swf" per character.
QString stroke_index(const QStringList& characters);

// One line "id<TAB>chinese" per word, the word's movie being id + ".swf",
// then one per character of those words that is not itself a word, giving
// the first word that holds it: so the animation page's switch button, which
// looks up the single character shown, finds a word to show it in. Words
// get ids from 1 in order.
QString word_index(const QStringList& words);

} // namespace movies
