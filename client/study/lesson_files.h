#pragma once

#include <QString>

// Files a lesson page names, relative to its lesson folder. A name that
// leads out of the folder (through "..", an absolute path or a link) names
// nothing: the result is then empty.

// The path of the file inside the lesson folder, whether or not it exists.
QString lesson_contained_file(const QString& lessondir, const QString& name);

// The path of a media file the desktop may open: an existing regular file
// inside the lesson folder that is no program (no exec bit, no launcher
// type such as .desktop, .sh or .exe).
QString lesson_media_file(const QString& lessondir, const QString& name);
