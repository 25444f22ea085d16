#pragma once

// Writes what a course source makes: lesson folders, lesson lists and packs.

#include "tools/course/course_source.h"

#include <QString>
#include <functional>
#include <optional>

namespace course {

// Writes the sound of a text into a wave file; true when it did.
using Say = std::function<bool(const QString& wave, const QString& text)>;
// The stroke-order movie of a text, or nothing when it cannot be drawn.
using Animate = std::function<std::optional<QByteArray>(const QString& text)>;

// Makes `folder` (ending in "/") the lesson folder of `lesson`, replacing
// what was there: the page, the INI files, the lists, the pictures and a
// sound for every sentence and every new word, and every new word's movie.
// The empty text, or what could not be written.
QString write_lesson_folder(const Course& course, const Material& material, const Lesson& lesson,
                            const QString& folder, const Say& say, const Animate& animate);

// Writes `bytes` as the file `path`, replacing it; false when it cannot.
bool write_file(const QString& path, const QByteArray& bytes);

// Copies the folder `from` to `to`, replacing `to`; false when it cannot.
bool copy_folder(const QString& from, const QString& to);

} // namespace course
