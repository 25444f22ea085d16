#pragma once

#include "platform/widgets/movie_format.h"

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace platform {

// Draws `frame` of `movie` into `target`, scaled to fit with its proportions
// kept and centred, over `background`, or over the movie's own colour when
// `background` is invalid (white when the movie names none).
void draw_movie_frame(QPainter& painter, const Movie& movie, int frame, const QRectF& target,
                      const QColor& background);

} // namespace platform
