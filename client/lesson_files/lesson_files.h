#pragma once

#include <QString>

// Files that lesson pages and lesson data name, relative to their lesson
// folder. Every window that opens a lesson file goes through lesson_file, so
// one rule holds for all: a backslash separates folders as a slash does, and
// when no file has the exact name, each part of it is matched without regard
// to letter case (packs are written where case does not matter). A name that
// leads out of the folder (through "..", an absolute path or a link) names
// nothing: the result is then empty.

// The path of the file inside the lesson folder, whether or not it exists;
// lessondir ends in "/".
QString lesson_file(const QString& lessondir, const QString& name);

// The path of a file the desktop may open for a lesson: an existing regular
// file inside the lesson folder whose type is one that lessons carry (sound,
// video, pictures, PDF, plain text; no web pages); empty for anything else.
QString lesson_media_file(const QString& lessondir, const QString& name);
