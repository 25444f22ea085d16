/*
 * Paints one frame by filling the target and then drawing the placed shapes in order of depth,
 * each through its own matrix and a common view that fits the stage into the target.
 */
#include "platform/widgets/movie_painting.h"

#include <QPen>
#include <algorithm>

namespace platform {

void draw_movie_frame(QPainter& painter, const Movie& movie, int frame, const QRectF& target,
                      const QColor& background) {
    const QColor fill = background.isValid() ? background : movie.background.value_or(Qt::white);
    painter.fillRect(target, fill);
    if (movie.stage.width() <= 0 || movie.stage.height() <= 0)
        return;
    const double scale =
        std::min(target.width() / movie.stage.width(), target.height() / movie.stage.height());
    const QPointF centre = target.center();
    // The steps apply to a point from the last to the first: the stage's centre goes to the
    // origin, is scaled, then moves to the target's centre.
    QTransform view;
    view.translate(centre.x(), centre.y());
    view.scale(scale, scale);
    view.translate(-movie.stage.center().x(), -movie.stage.center().y());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(target);
    const QTransform outer = painter.transform();
    for (const auto& [depth, placement] : movie.display_list(frame)) {
        const auto shape = movie.shapes.find(placement.character);
        // A shape left out while parsing has no entry here.
        if (shape == movie.shapes.end())
            continue;
        // Products apply from left to right. setTransform() replaces the painter's transform, so
        // the caller's is multiplied in last.
        painter.setTransform(placement.matrix * view * outer);
        for (const MovieFill& part : shape->second.fills)
            painter.fillPath(part.path, part.color);
        for (const MovieLine& part : shape->second.lines)
            painter.strokePath(part.path, QPen(part.color, part.width, Qt::SolidLine, Qt::RoundCap,
                                               Qt::RoundJoin));
    }
    painter.restore();
}

} // namespace platform
