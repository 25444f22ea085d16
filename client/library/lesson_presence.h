#pragma once

#include <QString>

// Whether the lesson's folder exists in the current user's folder. Nothing
// inside is examined. An id that cannot name a folder of its own (empty,
// "." or "..", or holding a separator, ":" or a control character) never
// names a present lesson.
bool lessonexists(const QString& lessonid);
