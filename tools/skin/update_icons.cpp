/*
 * Draws the program's icon with a round badge over its lower right corner, coloured and marked for
 * one update state. The returned look paints the bubble first, then the disc, then the mark, each
 * over the one before. Disc and mark are placed around 25.5, 25.5 on a 32-unit grid, which the
 * painter scales to the image.
 */
#include "tools/skin/update_icons.h"

#include "tools/skin/program_icon.h"
#include "tools/skin/skin_palette.h"

#include <QPainter>
#include <QPainterPath>

using namespace skin_palette;

namespace {

const QColor amber{232, 160, 40};
const QColor green{62, 168, 84};

QColor ground_of(UpdateBadge badge) {
    switch (badge) {
    case UpdateBadge::connecting:
        return amber;
    case UpdateBadge::finished:
        return green;
    case UpdateBadge::failed:
        return close_red;
    case UpdateBadge::running_up:
    case UpdateBadge::running_down:
        return blue_deep;
    case UpdateBadge::waiting:
        // White comes from the return below, so the waiting badge needs a dark mark, unlike the
        // others.
        break;
    }
    return white;
}

// An arrow pointing down, its shaft from `top` on the 32-unit grid.
void arrow(QPainter& painter, qreal top, const QColor& colour) {
    QPainterPath path;
    path.moveTo(22, top + 3);
    path.lineTo(29, top + 3);
    path.lineTo(25.5, top + 7);
    path.closeSubpath();
    painter.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::FlatCap));
    // With `top` at 21 the shaft runs from 19 to 24 and the head from there to its tip at 28.
    painter.drawLine(QPointF(25.5, top - 2), QPointF(25.5, top + 3));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
}

void mark(QPainter& painter, UpdateBadge badge) {
    switch (badge) {
    case UpdateBadge::waiting:
        arrow(painter, 21, blue_deep);
        break;
    case UpdateBadge::running_up:
        arrow(painter, 19.5, white);
        break;
    case UpdateBadge::running_down:
        arrow(painter, 22.5, white);
        break;
    case UpdateBadge::connecting:
        painter.setPen(Qt::NoPen);
        painter.setBrush(white);
        for (const qreal x : {21.8, 25.5, 29.2})
            painter.drawEllipse(QPointF(x, 25.5), 1.3, 1.3);
        break;
    case UpdateBadge::finished: {
        painter.setPen(QPen(white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(21.5, 25.5);
        tick.lineTo(24.5, 28.5);
        tick.lineTo(29.5, 22.5);
        painter.drawPath(tick);
        break;
    }
    case UpdateBadge::failed:
        painter.setPen(QPen(white, 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(25.5, 21), QPointF(25.5, 26.5));
        // The round cap makes this a dot 2.4 units across.
        painter.drawPoint(QPointF(25.5, 29.5));
        break;
    }
}

} // namespace

Look update_icon(UpdateBadge badge) {
    return [badge](QImage& image) {
        // Finished before the painter below opens, since an image takes one painter at a time.
        program_icon()(image);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(image.width() / 32.0, image.height() / 32.0);
        painter.setPen(QPen(blue_deep, 1));
        painter.setBrush(ground_of(badge));
        // The disc spans 19.5 to 31.5, and half the pen's width takes its rim to 32, the edge of
        // the grid.
        painter.drawEllipse(QPointF(25.5, 25.5), 6, 6);
        mark(painter, badge);
    };
}
