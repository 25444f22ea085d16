#pragma once

// The pictures of a lesson, drawn rather than shipped: a round portrait per
// role and a soft paper background for the exercise pages.

#include "tools/course/course_source.h"

#include <QImage>

namespace course {

// A friendly face on a disc of the role's colour, with the role's hair.
QImage draw_role_picture(const Role& role);

// A pale sheet with faint writing-grid squares, as in a copybook.
QImage draw_background();

} // namespace course
