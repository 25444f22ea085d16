#pragma once

#include <QString>

// Where a finished lesson pack goes: the folder named by its item id in the
// user's folder.

// An id that names one folder: not empty, no "/" or "\", not "." or "..".
bool is_plain_name(const QString& id);

// `srcpath` + `id`, with a "/" between them when `srcpath` has none at its end.
QString lesson_folder(const QString& srcpath, const QString& id);
