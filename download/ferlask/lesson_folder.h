#pragma once

#include <QString>

// Where a finished lesson pack goes: the folder named by its item id in the
// user's folder.

// `srcpath` + `id`, with a "/" between them when `srcpath` has none at its end.
QString lesson_folder(const QString& srcpath, const QString& id);
