/*
 * Draws each glyph from coordinates on a unit square, mapped into the caller's box, so one set of
 * numbers serves different sizes. draw_glyph sets up a round-ended line pen with no brush, and its
 * cases stroke with that or paint solid shapes. It saves and restores the painter, so its pen and
 * brush do not leak to the caller. draw_character has no such guard and leaves its font and pen
 * set.
 */
#include "tools/skin/glyphs.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

QPen stroke(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Points given on a 0..1 square, mapped into the box.
QPointF at(const QRectF& box, qreal x, qreal y) {
    // Each axis scales by its own side, so a box that isn't square stretches the shape. In a 40 by
    // 20 box at (10, 20), the point (0.5, 0.25) lands on (30, 25).
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

QPainterPath polygon(const QRectF& box, std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& p : points) {
        const QPointF mapped = at(box, p.x(), p.y());
        if (first)
            path.moveTo(mapped);
        else
            path.lineTo(mapped);
        first = false;
    }
    path.closeSubpath();
    return path;
}

} // namespace

void draw_character(QPainter& painter, const QString& text, const QRectF& box,
                    const QColor& colour) {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    // The shorter side sets the type size. The floor of 6 matters for tiny boxes, since Qt refuses
    // a pixel size of zero.
    font.setPixelSize(std::max(6, int(std::min(box.width(), box.height()))));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, text);
}

void draw_glyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = std::min(box.width(), box.height());
    // Lines grow with the box but never get thinner than 1.4: a 21 pixel side gives 3, while a 7
    // pixel side would give 1 and is raised.
    const qreal line = std::max(1.4, unit / 7.0);
    painter.setPen(stroke(colour, line));
    painter.setBrush(Qt::NoBrush);
    // Fills without a pen, so the shape keeps its exact outline instead of growing by half a line
    // width. It puts the line pen and empty brush back, so a case can stroke again afterwards.
    const auto fill = [&](const QPainterPath& path) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(path);
        painter.setPen(stroke(colour, line));
        painter.setBrush(Qt::NoBrush);
    };
    switch (glyph) {
    case Glyph::close:
        painter.drawLine(at(box, 0.15, 0.15), at(box, 0.85, 0.85));
        painter.drawLine(at(box, 0.85, 0.15), at(box, 0.15, 0.85));
        break;
    case Glyph::maximise:
        painter.drawRect(QRectF(at(box, 0.12, 0.15), at(box, 0.88, 0.85)));
        painter.drawLine(at(box, 0.12, 0.28), at(box, 0.88, 0.28));
        break;
    case Glyph::minimise:
        painter.drawLine(at(box, 0.15, 0.8), at(box, 0.85, 0.8));
        break;
    case Glyph::play:
        fill(polygon(box, {{0.25, 0.12}, {0.85, 0.5}, {0.25, 0.88}}));
        break;
    case Glyph::record:
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(at(box, 0.18, 0.18), at(box, 0.82, 0.82)));
        break;
    case Glyph::stop:
        fill(polygon(box, {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}}));
        break;
    case Glyph::replay: {
        const QRectF ring(at(box, 0.18, 0.18), at(box, 0.82, 0.82));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc starts at the top and runs 270 degrees round the left and bottom, leaving the upper
        // right quarter open; the arrowhead sits on the start and points into the gap.
        painter.drawArc(ring, 90 * 16, 270 * 16);
        fill(polygon(box, {{0.5, 0.02}, {0.72, 0.18}, {0.5, 0.34}}));
        break;
    }
    case Glyph::fullscreen:
        // Each row is a corner and the inward direction on both axes. For the top right one, 0.85
        // with dx -1 draws its flat stroke to 0.6.
        for (const auto& [x, y, dx, dy] :
             {std::array{0.15, 0.15, 1.0, 1.0}, std::array{0.85, 0.15, -1.0, 1.0},
              std::array{0.15, 0.85, 1.0, -1.0}, std::array{0.85, 0.85, -1.0, -1.0}}) {
            painter.drawLine(at(box, x, y), at(box, x + dx * 0.25, y));
            painter.drawLine(at(box, x, y), at(box, x, y + dy * 0.25));
        }
        break;
    case Glyph::pen:
        painter.drawLine(at(box, 0.2, 0.8), at(box, 0.78, 0.22));
        fill(polygon(box, {{0.12, 0.88}, {0.16, 0.7}, {0.3, 0.84}}));
        break;
    case Glyph::convert:
        painter.drawLine(at(box, 0.15, 0.35), at(box, 0.85, 0.35));
        painter.drawLine(at(box, 0.65, 0.15), at(box, 0.85, 0.35));
        painter.drawLine(at(box, 0.85, 0.65), at(box, 0.15, 0.65));
        painter.drawLine(at(box, 0.35, 0.85), at(box, 0.15, 0.65));
        break;
    case Glyph::back:
        painter.drawLine(at(box, 0.55, 0.2), at(box, 0.25, 0.5));
        painter.drawLine(at(box, 0.25, 0.5), at(box, 0.55, 0.8));
        painter.drawLine(at(box, 0.28, 0.5), at(box, 0.85, 0.5));
        break;
    case Glyph::menu:
        for (const qreal y : {0.25, 0.5, 0.75})
            painter.drawLine(at(box, 0.15, y), at(box, 0.85, y));
        break;
    case Glyph::forum: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(at(box, 0.08, 0.12), at(box, 0.92, 0.7)), unit * 0.18,
                              unit * 0.18);
        painter.drawPath(bubble);
        // The tail starts at 0.66, above the bubble's lower edge at 0.7, so the two join without a
        // gap.
        fill(polygon(box, {{0.28, 0.66}, {0.5, 0.66}, {0.26, 0.9}}));
        break;
    }
    case Glyph::palette:
        painter.drawEllipse(QRectF(at(box, 0.1, 0.12), at(box, 0.9, 0.88)));
        // The dots have fixed colours and ignore `colour`, which only the outline follows. The pen
        // is off so that they get no rim.
        painter.setPen(Qt::NoPen);
        for (const auto& [x, y, c] : {std::tuple{0.35, 0.35, QColor(232, 76, 61)},
                                      std::tuple{0.62, 0.33, QColor(245, 190, 40)},
                                      std::tuple{0.68, 0.6, QColor(60, 170, 90)}}) {
            painter.setBrush(c);
            painter.drawEllipse(at(box, x, y), unit * 0.1, unit * 0.1);
        }
        break;
    case Glyph::eraser:
        painter.drawPath(polygon(box, {{0.1, 0.6}, {0.5, 0.2}, {0.9, 0.55}, {0.55, 0.9}}));
        painter.drawLine(at(box, 0.3, 0.4), at(box, 0.7, 0.75));
        break;
    case Glyph::hide:
        painter.drawLine(at(box, 0.2, 0.35), at(box, 0.5, 0.65));
        painter.drawLine(at(box, 0.5, 0.65), at(box, 0.8, 0.35));
        break;
    case Glyph::login:
        painter.drawLine(at(box, 0.1, 0.5), at(box, 0.62, 0.5));
        painter.drawLine(at(box, 0.42, 0.3), at(box, 0.62, 0.5));
        painter.drawLine(at(box, 0.42, 0.7), at(box, 0.62, 0.5));
        painter.drawLine(at(box, 0.62, 0.12), at(box, 0.9, 0.12));
        painter.drawLine(at(box, 0.9, 0.12), at(box, 0.9, 0.88));
        painter.drawLine(at(box, 0.9, 0.88), at(box, 0.62, 0.88));
        break;
    case Glyph::book:
        painter.drawPath(polygon(box, {{0.5, 0.25}, {0.1, 0.15}, {0.1, 0.8}, {0.5, 0.9}}));
        painter.drawPath(polygon(box, {{0.5, 0.25}, {0.9, 0.15}, {0.9, 0.8}, {0.5, 0.9}}));
        break;
    case Glyph::toolbox:
        painter.drawRect(QRectF(at(box, 0.1, 0.35), at(box, 0.9, 0.85)));
        painter.drawRect(QRectF(at(box, 0.35, 0.15), at(box, 0.65, 0.35)));
        painter.drawLine(at(box, 0.1, 0.55), at(box, 0.9, 0.55));
        break;
    case Glyph::download:
        painter.drawLine(at(box, 0.5, 0.1), at(box, 0.5, 0.65));
        painter.drawLine(at(box, 0.28, 0.45), at(box, 0.5, 0.67));
        painter.drawLine(at(box, 0.72, 0.45), at(box, 0.5, 0.67));
        painter.drawLine(at(box, 0.15, 0.88), at(box, 0.85, 0.88));
        break;
    case Glyph::star: {
        QPainterPath star;
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The angle
        // starts at -90 degrees, which points up because y grows downwards: corner 0 is at (0.5,
        // 0.08), corner 1 near (0.62, 0.37).
        for (int i = 0; i < 10; ++i) {
            const qreal r = i % 2 ? 0.2 : 0.45;
            const qreal a = -M_PI / 2 + i * M_PI / 5;
            const QPointF p = at(box, 0.5 + r * std::cos(a), 0.53 + r * std::sin(a));
            i ? star.lineTo(p) : star.moveTo(p);
        }
        star.closeSubpath();
        fill(star);
        break;
    }
    case Glyph::gear:
        // The ring's radii come from `unit`, so it stays round in any box, while the teeth go
        // through at() and follow the box's sides. Tooth 0 runs from (0.8, 0.5) to (0.92, 0.5).
        painter.drawEllipse(at(box, 0.5, 0.5), unit * 0.22, unit * 0.22);
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            painter.drawLine(at(box, 0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a)),
                             at(box, 0.5 + 0.42 * std::cos(a), 0.5 + 0.42 * std::sin(a)));
        }
        break;
    case Glyph::eye: {
        QPainterPath eye;
        eye.moveTo(at(box, 0.08, 0.5));
        // A quadratic curve gets only halfway to its control point: aimed at 0.05 from 0.5, the
        // upper lid peaks at 0.275, and the lower one mirrors it at 0.725.
        eye.quadTo(at(box, 0.5, 0.05), at(box, 0.92, 0.5));
        eye.quadTo(at(box, 0.5, 0.95), at(box, 0.08, 0.5));
        painter.drawPath(eye);
        painter.setBrush(colour);
        painter.drawEllipse(at(box, 0.5, 0.5), unit * 0.1, unit * 0.1);
        break;
    }
    case Glyph::test:
        painter.drawLine(at(box, 0.15, 0.52), at(box, 0.4, 0.78));
        painter.drawLine(at(box, 0.4, 0.78), at(box, 0.88, 0.22));
        break;
    case Glyph::tools:
        painter.drawLine(at(box, 0.2, 0.8), at(box, 0.62, 0.38));
        painter.drawEllipse(at(box, 0.7, 0.3), unit * 0.17, unit * 0.17);
        break;
    case Glyph::language:
        painter.drawEllipse(QRectF(at(box, 0.1, 0.1), at(box, 0.9, 0.9)));
        painter.drawEllipse(QRectF(at(box, 0.32, 0.1), at(box, 0.68, 0.9)));
        painter.drawLine(at(box, 0.1, 0.5), at(box, 0.9, 0.5));
        break;
    }
    // Every case leaves the switch by break to get here; a return inside one would leave the save
    // unmatched.
    painter.restore();
}
