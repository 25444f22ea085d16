#pragma once

// The lesson page main.html: the lesson's title, its scene, the dialogue as
// speech bubbles beside each role's portrait with a button that plays the
// sentence, and the new words as cards. One file, its style inside, its
// pictures and sounds named relative to the lesson folder.

#include "tools/course/course_source.h"

#include <QByteArray>

namespace course {

QByteArray lesson_page(const Course& course, const Material& material, const Lesson& lesson);

} // namespace course
