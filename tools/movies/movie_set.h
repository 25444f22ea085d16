#pragma once

// The animation resources: which words get movies, and the index files that
// find the movies. Every character of the stroke data gets a stroke-order
// movie; word movies go with the sample course's words.

#include "tools/course/course_source.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace movies {

// The start movie of the side panel writes this word.
inline constexpr char start_word[] = "汉语";

// The words of the sample course that get word movies: the lessons' new
// words in order, then the words of the lesson pages' texts as `lexicon`
// cuts them (titles, role names, sentences, captions), then each character
// of the pages that none of these words holds.
QStringList course_words(const course::Course& course, const QSet<QString>& lexicon);

// Entry names of the stroke-order archive, plain ASCII so that any archive
// library finds them: "u" and the character's code point in hexadecimal.
QString stroke_entry_name(const QString& character);

// One line "id<TAB>chinese<TAB>swf" per character.
QString stroke_index(const QStringList& characters);

// One line "id<TAB>chinese" per word, the word's movie being id + ".swf",
// then one per character of those words that is not itself a word, giving
// the first word that starts with it, else the first that holds it: the
// side panel looks up the first character of the text clicked, and its
// switch button then finds a word to show that character in. Words get ids
// from 1 in order.
QString word_index(const QStringList& words);

} // namespace movies
