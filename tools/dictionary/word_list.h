#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// A reviewed list of words beside a generator: one word a line; blank lines
// and lines starting with "#" are comments. Ends the program with a message
// when the file cannot be read or a line holds more than a word.
QSet<QString> read_word_list(const QString& path);

// A reviewed list of word pairs beside a generator: two words a line, the
// first's words in file order by the first word; comments as above. Ends
// the program with a message when the file cannot be read or a line holds
// other than two words.
QHash<QString, QStringList> read_word_pairs(const QString& path);
