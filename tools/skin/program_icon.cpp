#include "tools/skin/program_icon.h"

#include "tools/skin/glyphs.h"
#include "tools/skin/skin_palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace skin_palette;

namespace {

// The bubble on a 32 x 32 design grid: a rounded body and a tail at its
// lower left, as one outline so the border runs round both.
QPainterPath bubble() {
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 1.5, 29, 25), 7, 7);
    QPainterPath tail;
    tail.moveTo(6, 24);
    tail.lineTo(4.5, 30.5);
    tail.lineTo(13, 24);
    tail.closeSubpath();
    return body.united(tail);
}

} // namespace

Look program_icon() {
    return [](QImage& image) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const qreal scale = image.width() / 32.0;
        painter.save();
        painter.scale(scale, scale);
        QLinearGradient fill(0, 1.5, 0, 30.5);
        fill.setColorAt(0, blue_light);
        fill.setColorAt(1, blue_darker);
        painter.setPen(QPen(blue_deep, 1));
        painter.setBrush(fill);
        painter.drawPath(bubble());
        // A soft sheen over the upper half gives the bubble its relief.
        QLinearGradient sheen(0, 2, 0, 14);
        sheen.setColorAt(0, QColor(255, 255, 255, 90));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(sheen);
        painter.drawRoundedRect(QRectF(2.5, 2.5, 27, 12), 6, 6);
        painter.restore();
        // The character in device pixels, so the font's hinting keeps its
        // strokes sharp at the smallest size.
        draw_character(painter, QStringLiteral("汉"),
                       QRectF(6 * scale, 3.5 * scale, 20 * scale, 21 * scale), white);
    };
}
