/*
 * Draws a small complete window frame and cuts its eight pieces from it, so lines and colours
 * carry on from one piece to the next. whole_size sets the picture's size, piece_rect says where
 * each piece lies in it, and frame_piece copies that part out. frame_piece_size reads the same
 * rectangles, so an image made in that size fits the look exactly.
 */
#include "tools/skin/frame_looks.h"

#include "tools/skin/skin_palette.h"

#include <QFont>
#include <QPainter>

using namespace skin_palette;

namespace {

// Edges are stretched along their length, so a short slice serves.
constexpr int slice = 8;
// The plain stretch between the corners. It must not be shorter than slice, which is cut from its
// centre.
constexpr int middle = 40;

QSize whole_size(const FrameStyle& s) {
    return {s.top_left_width + s.top_right_width + middle, s.top + s.bottom + middle};
}

QRect piece_rect(const FrameStyle& s, FramePiece piece) {
    const QSize whole = whole_size(s);
    const int w = whole.width(), h = whole.height();
    // With the default style this is 6 + 16 = 22 in a picture 52 wide, well clear of both corners.
    const int edge_x = s.top_left_width + (middle - slice) / 2;
    const int edge_y = s.top + (middle - slice) / 2;
    switch (piece) {
    case FramePiece::lt:
        return {0, 0, s.top_left_width, s.top};
    case FramePiece::lc:
        return {0, edge_y, s.side, slice};
    case FramePiece::lb:
        return {0, h - s.bottom, s.bottom_corner_width, s.bottom};
    case FramePiece::rt:
        return {w - s.top_right_width, 0, s.top_right_width, s.top};
    case FramePiece::rc:
        return {w - s.side, edge_y, s.side, slice};
    case FramePiece::rb:
        return {w - s.bottom_corner_width, h - s.bottom, s.bottom_corner_width, s.bottom};
    case FramePiece::tc:
        return {edge_x, 0, slice, s.top};
    case FramePiece::bc:
        return {edge_x, h - s.bottom, slice, s.bottom};
    }
    return {};
}

void draw_emblem(QPainter& painter, const FrameStyle& s) {
    if (s.emblem.isNull())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 5 pixels above and below the seal, so a band of 30 gets a seal of 20; the band has to
    // be higher than 10.
    const qreal side = s.top - 10;
    const QRectF seal(7, 5, side, side);
    painter.setPen(QPen(white, 1.2));
    painter.setBrush(blue_darker);
    painter.drawRoundedRect(seal, 4, 4);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(int(side * 0.7));
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(seal, Qt::AlignCenter, QStringLiteral("汉"));
    font.setPixelSize(int(s.top * 0.42));
    // The painter keeps its own copy of the font, so a new size takes effect only when the font is
    // set again.
    painter.setFont(font);
    // The corner piece ends at top_left_width, so the corner must be wide enough for the text.
    painter.drawText(QRectF(seal.right() + 6, 0, s.top_left_width, s.top),
                     Qt::AlignLeft | Qt::AlignVCenter, s.emblem);
}

QImage whole_frame(const FrameStyle& s) {
    const QSize size = whole_size(s);
    QImage image(size, QImage::Format_RGB32);
    image.fill(window_back);
    QPainter painter(&image);
    const QRect all(QPoint(), size);
    if (s.title_band) {
        painter.fillRect(QRect(0, 0, size.width(), s.top), blue);
        painter.fillRect(QRect(0, s.top - 1, size.width(), 1), blue_darker);
        painter.fillRect(QRect(0, s.top, s.side, size.height()), blue);
        painter.fillRect(QRect(size.width() - s.side, s.top, s.side, size.height()), blue);
        painter.fillRect(QRect(0, size.height() - s.bottom, size.width(), s.bottom), blue);
        // This line and the dark one at the band's foot are painted over the band and would vanish
        // if the band came later.
        painter.fillRect(QRect(1, 1, size.width() - 2, 1), blue_light);
        // The inside's outline.
        painter.setPen(blue_darker);
        // drawRect covers one pixel more than the width it is given. With sides of 3 and a width
        // of 52 the outline runs from column 2 to column 49, the innermost column of each side.
        painter.drawRect(QRect(s.side - 1, s.top - 1, size.width() - 2 * s.side + 1,
                               size.height() - s.top - s.bottom + 1));
        draw_emblem(painter, s);
    } else {
        painter.setPen(blue_pale);
        // Three rings, 2, 1 and 0 pixels from the edge, make up the default thickness of 3.
        painter.drawRect(all.adjusted(2, 2, -3, -3));
        painter.setPen(white);
        painter.drawRect(all.adjusted(1, 1, -2, -2));
    }
    painter.setPen(s.title_band ? blue_deep : blue_darker);
    // draw_emblem leaves a brush set, with which the outer rectangle would be filled over the
    // whole frame.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    return image;
}

} // namespace

QSize frame_piece_size(const FrameStyle& style, FramePiece piece) {
    return piece_rect(style, piece).size();
}

Look frame_piece(const FrameStyle& style, FramePiece piece) {
    // The style is captured by value, so the look does not depend on the caller's object. Each run
    // draws the whole frame and keeps one piece.
    return [=](QImage& image) {
        QPainter painter(&image);
        painter.drawImage(QPoint(), whole_frame(style).copy(piece_rect(style, piece)));
    };
}
