#pragma once

#include <QSet>
#include <QString>

// A reviewed list of words beside a generator: one word a line; blank lines
// and lines starting with "#" are comments. Ends the program with a message
// when the file cannot be read or a line holds more than a word.
QSet<QString> read_word_list(const QString& path);
