/*
 * Paints the lesson pictures in memory with QPainter and returns them as images, leaving the
 * saving to the caller. A portrait is built in layers from back to front, so the order of the
 * drawing calls decides what covers what. Its coordinates are fixed pixels for a square of
 * portrait_size, so changing that size alone would not scale the face.
 */
#include "tools/course/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace course {
namespace {

constexpr int portrait_size = 128;

// Long hair falls behind the face; the rest of every style sits on top.
void draw_hair_back(QPainter& p, const QString& hair, const QColor& colour) {
    if (hair != QStringLiteral("long"))
        return;
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(30, 34, 68, 78), 30, 30);
}

void draw_hair_front(QPainter& p, const QString& hair, const QColor& colour) {
    p.setBrush(colour);
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock, so 0 and
    // 180 * 16 give the upper half. This cap is drawn for every style, even an unknown one.
    p.drawChord(QRectF(34, 26, 60, 56), 0, 180 * 16);
    if (hair == QStringLiteral("bun"))
        p.drawEllipse(QRectF(52, 12, 24, 22));
    if (hair == QStringLiteral("short"))
        p.drawChord(QRectF(36, 36, 44, 22), 90 * 16, 180 * 16);
}

} // namespace

QImage draw_role_picture(const Role& role) {
    QImage image(portrait_size, portrait_size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    const QColor colour(role.colour);
    p.setBrush(colour.lighter(160));
    // Spans 2 to 126 of the 128 pixels, which leaves room for the smoothed edge.
    p.drawEllipse(QRectF(2, 2, 124, 124));
    // Shoulders in the role's colour.
    p.setBrush(colour);
    // The ellipse reaches down to 162, but its upper half ends at 127, just inside the picture.
    p.drawChord(QRectF(22, 92, 84, 70), 0, 180 * 16);

    // "grey" is a value of the hair style that also sets the colour, and it adds the glasses
    // below.
    const QColor hair =
        role.hair == QStringLiteral("grey") ? QColor(0xb8, 0xb8, 0xb8) : QColor(0x3a, 0x2a, 0x22);
    const QColor skin(0xf6, 0xd5, 0xb8);
    draw_hair_back(p, role.hair, hair);
    p.setBrush(skin);
    p.drawEllipse(QRectF(38, 34, 52, 60));
    draw_hair_front(p, role.hair, hair);

    p.setBrush(QColor(0x33, 0x2b, 0x28));
    p.drawEllipse(QRectF(52, 60, 6, 7));
    p.drawEllipse(QRectF(70, 60, 6, 7));
    p.setBrush(QColor(0xf2, 0x9a, 0x9a, 150));
    p.drawEllipse(QRectF(44, 70, 9, 6));
    p.drawEllipse(QRectF(75, 70, 9, 6));
    p.setPen(QPen(QColor(0x9a, 0x4a, 0x3a), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Runs from 200 to 340 degrees, the lower part of the ellipse, which makes a smile.
    p.drawArc(QRectF(56, 70, 16, 12), 200 * 16, 140 * 16);
    if (role.hair == QStringLiteral("grey")) {
        // A teacher's glasses.
        p.setPen(QPen(QColor(0x44, 0x44, 0x44), 2));
        p.drawEllipse(QRectF(47, 56, 16, 14));
        p.drawEllipse(QRectF(65, 56, 16, 14));
        p.drawLine(QPointF(63, 62), QPointF(65, 62));
    }
    return image;
}

QImage draw_background() {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(QColor(0xfd, 0xf8, 0xee));
    QPainter p(&image);
    p.setPen(QPen(QColor(0xf0, 0xd8, 0xc8), 1, Qt::DashLine));
    // Lines fall at 40, 120 and so on up to 760, half a square in from the left edge.
    for (int x = 40; x < 800; x += 80)
        p.drawLine(x, 0, x, 600);
    for (int y = 40; y < 600; y += 80)
        p.drawLine(0, y, 800, y);
    return image;
}

} // namespace course
