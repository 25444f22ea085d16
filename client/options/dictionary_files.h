#pragma once

#include <QString>

// The dictionary files of the dictionary folder: "*.txt" files whose names
// start with "maindic" in any letter case, named "maindic", a separator,
// the language part and ".txt".
bool is_dictionary_file(const QString& name);
// "Chinese to " and the language part: the name from its ninth character up
// to its last four. A name too short to hold one gives the empty part.
QString dictionary_name(const QString& name);
