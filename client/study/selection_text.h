#pragma once

#include <QString>

// The study window keeps at most this many characters of a selection.
constexpr qsizetype selection_room = 500;

// The selection cut to the room, in UTF-16 code units as the runtime
// counted characters; a character that would be split in two is left out.
QString cut_selection(const QString& txt);
