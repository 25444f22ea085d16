#pragma once

// The text files of a lesson folder and of a material, as the client reads
// them: tab-separated lists with CR LF line ends and INI files, all UTF-8.

#include "tools/course/course_source.h"

#include <QByteArray>
#include <QString>

namespace course {

// Paths inside a lesson folder, relative to it.
QString sentence_sound(qsizetype number); // number counts from 1
QString word_sound(qsizetype number);
QString word_movie(qsizetype number);
QString role_picture(const QString& role_key);
QString background_picture();

// jresourcefile/sentsfile.txt: Chinese, sound, role, pinyin, English.
QByteArray sentence_list(const Lesson& lesson);
// jresourcefile/rolefile.txt: the roles that speak, in order of first line.
QByteArray role_list(const Course& course, const Lesson& lesson);
// jresourcefile/newwordfile.txt: Chinese, pinyin, part of speech, English,
// two animation names (the word's stroke-order movie, no second one) and the
// word's sound.
QByteArray new_word_list(const Lesson& lesson);
// syntax.xml: the lesson's sentence patterns (docs/lesson-data.md).
QByteArray syntax_xml(const Lesson& lesson);
// exercise.xml: the lesson's questions (docs/lesson-data.md).
QByteArray exercise_xml(const Lesson& lesson);
QByteArray version_ini();
// Every exercise page of the lesson gets the lesson's background picture.
QByteArray style_ini();
// The lesson list <material id>.vxmi: class, material, then its lessons.
QByteArray material_list(const Course& course, const Material& material);

// The roles of a lesson, in the order in which they first speak.
QList<const Role*> lesson_roles(const Course& course, const Lesson& lesson);

} // namespace course
