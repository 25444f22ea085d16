/*
 * Builds the painted faces of buttons, tabs, bars and icons. Each public function returns a Look
 * that holds copies of its arguments and paints when it is called with an image, fitting itself to
 * that image's size. Several buttons go the same way: blue_tones picks colours for the state, tile
 * paints the ground, and a glyph or character goes on top in the box from glyph_box. greyed wraps
 * another Look and works on its finished pixels.
 */
#include "tools/skin/looks.h"

#include "tools/skin/skin_palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace skin_palette;

namespace {

// The gradient runs from y 0 in the painter's coordinates, not from the top of the shape, so it
// suits shapes that span the image.
QLinearGradient vertical(qreal height, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

// A rounded tile over the whole image, its corners in `ground`.
void tile(QPainter& painter, const QSize& size, const QColor& ground, const QColor& top,
          const QColor& bottom, const QColor& border, qreal radius) {
    // The ground goes on first over the full rectangle; what the rounded shape leaves bare at the
    // corners keeps it.
    painter.fillRect(QRect(QPoint(), size), ground);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the 1 pixel border on whole pixels: a 20 pixel width gives
    // 0.5 to 19.5.
    const QRectF area = QRectF(QPointF(), size).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(vertical(size.height(), top, bottom));
    painter.drawRoundedRect(area, radius, radius);
    // A light line under the top edge gives the tile its relief.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 1));
    painter.drawLine(QPointF(radius, 1.5), QPointF(size.width() - radius, 1.5));
}

struct Tones {
    QColor top, bottom, border, glyph;
};

// `down` and `action` share one look. `up` breaks out to the last return, which also gives the
// function a value after the switch.
Tones blue_tones(ButtonLook state) {
    switch (state) {
    case ButtonLook::move:
        return {QColor(176, 214, 252), QColor(112, 172, 244), blue_dark, white};
    case ButtonLook::down:
    case ButtonLook::action:
        return {blue_darker, blue_dark, blue_deep, white};
    case ButtonLook::abate:
        return {grey_light, grey, QColor(140, 146, 158), QColor(236, 238, 242)};
    case ButtonLook::up:
        break;
    }
    return {blue_light, blue, blue_darker, white};
}

QRectF glyph_box(const QSize& size, qreal share, bool pressed) {
    const qreal side = std::min(size.width(), size.height()) * share;
    QRectF box(0, 0, side, side);
    box.moveCenter(QPointF(size.width() / 2.0, size.height() / 2.0));
    return pressed ? box.translated(1, 1) : box;
}

} // namespace

Look caption_button(Glyph glyph, ButtonLook state) {
    return [=](QImage& image) {
        QPainter painter(&image);
        image.fill(blue);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Only `move` and `down` get a rounded patch; in the other states the glyph stands
        // straight on the blue ground.
        if (state == ButtonLook::move) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(glyph == Glyph::close ? close_red : blue_light);
            painter.drawRoundedRect(area, 3, 3);
        } else if (state == ButtonLook::down) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(glyph == Glyph::close ? close_red.darker(125) : blue_darker);
            painter.drawRoundedRect(area, 3, 3);
        }
        draw_glyph(painter, glyph, glyph_box(image.size(), 0.5, state == ButtonLook::down), white);
    };
}

Look tool_button(Glyph glyph, ButtonLook state) {
    return [=](QImage& image) {
        QPainter painter(&image);
        const Tones tones = blue_tones(state);
        tile(painter, image.size(), window_back, tones.top, tones.bottom, tones.border, 4);
        // The record glyph stays red in each state except `abate`, where it takes the grey tones'
        // glyph colour like the rest.
        const QColor colour = glyph == Glyph::record && state != ButtonLook::abate
                                  ? QColor(255, 110, 100)
                                  : tones.glyph;
        draw_glyph(painter, glyph, glyph_box(image.size(), 0.6, state == ButtonLook::down), colour);
    };
}

Look character_button(const QString& character, ButtonLook state) {
    return [=](QImage& image) {
        QPainter painter(&image);
        const Tones tones = blue_tones(state);
        tile(painter, image.size(), window_back, tones.top, tones.bottom, tones.border, 4);
        draw_character(painter, character, glyph_box(image.size(), 0.62, state == ButtonLook::down),
                       tones.glyph);
    };
}

Look login_button(ButtonLook state) {
    return [=](QImage& image) {
        QPainter painter(&image);
        const Tones tones = blue_tones(state);
        tile(painter, image.size(), window_back, tones.top, tones.bottom, tones.border, 8);
        draw_glyph(painter, Glyph::login, glyph_box(image.size(), 0.55, state == ButtonLook::down),
                   tones.glyph);
    };
}

Look button_face(ButtonLook state) {
    return [=](QImage& image) {
        QPainter painter(&image);
        const Tones tones = blue_tones(state);
        tile(painter, image.size(), window_back, tones.top, tones.bottom, tones.border, 4);
    };
}

Look group_title_face(ButtonLook state, bool open) {
    return [=](QImage& image) {
        QPainter painter(&image);
        Tones tones{blue_dark, blue_darker, blue_deep, white};
        if (state == ButtonLook::move)
            tones = {QColor(96, 156, 228), blue_dark, blue_deep, white};
        else if (state == ButtonLook::down)
            tones = {blue_deep, blue_darker, blue_deep, white};
        else if (state == ButtonLook::abate)
            tones = {grey, QColor(140, 146, 158), QColor(120, 126, 138), grey_light};
        tile(painter, image.size(), window_back, tones.top, tones.bottom, tones.border, 3);
        const qreal h = image.height();
        // The arrow's box hangs off the right edge and scales with the height: 20 high gives a 10
        // pixel square starting 18 from the right and 5 from the top.
        const QRectF box(image.width() - h * 0.9, h * 0.25, h * 0.5, h * 0.5);
        const qreal shift = state == ButtonLook::down ? 1 : 0;
        painter.setPen(QPen(tones.glyph, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF c = box.center() + QPointF(shift, shift);
        // With that 10 pixel box r is 4. Open draws (-4, -2), (0, 2), (4, -2) about the centre,
        // pointing down; closed swaps the axes and points right.
        const qreal r = box.width() / 2.5;
        if (open)
            painter.drawPolyline(
                QPolygonF{c + QPointF(-r, -r / 2), c + QPointF(0, r / 2), c + QPointF(r, -r / 2)});
        else
            painter.drawPolyline(
                QPolygonF{c + QPointF(-r / 2, -r), c + QPointF(r / 2, 0), c + QPointF(-r / 2, r)});
    };
}

Look tab(Glyph glyph, ButtonLook state) {
    return [=](QImage& image) {
        QPainter painter(&image);
        image.fill(blue);
        painter.setRenderHint(QPainter::Antialiasing);
        // These tones serve `up`, `move` and `abate` alike; `action` turns the whole tab white.
        QColor top = blue_pale, bottom = QColor(196, 214, 242), colour = blue_darker;
        if (state == ButtonLook::down) {
            top = QColor(176, 200, 238);
            bottom = blue_pale;
        } else if (state == ButtonLook::action) {
            top = white;
            bottom = white;
            colour = blue;
        }
        QPainterPath shape;
        const qreal w = image.width(), h = image.height(), r = 5;
        // The outline starts and ends on the bottom edge and is not closed, so no border is drawn
        // there, though the brush still fills it. With r 5 the left corner bends from (1, 7) to
        // (6, 2).
        shape.moveTo(1, h);
        shape.lineTo(1, r + 2);
        shape.quadTo(1, 2, r + 1, 2);
        shape.lineTo(w - r - 1, 2);
        shape.quadTo(w - 1, 2, w - 1, r + 2);
        shape.lineTo(w - 1, h);
        painter.setPen(QPen(blue_darker, 1));
        painter.setBrush(vertical(h, top, bottom));
        painter.drawPath(shape);
        draw_glyph(painter, glyph,
                   glyph_box(image.size(), 0.55, state == ButtonLook::down).translated(0, 1),
                   colour);
    };
}

Look check_box(bool checked) {
    return [=](QImage& image) {
        QPainter painter(&image);
        image.fill(white);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 16 pixel image gives an 11 pixel box, and the mark gets 7 of them. At that size
        // draw_glyph uses its thinnest line, 1.4.
        const QRectF box(2.5, 2.5, image.width() - 5, image.height() - 5);
        painter.setPen(QPen(checked ? blue_darker : grey, 1));
        painter.setBrush(checked ? QBrush(vertical(image.height(), blue_light, blue))
                                 : QBrush(vertical(image.height(), white, blue_pale)));
        painter.drawRoundedRect(box, 2.5, 2.5);
        if (checked)
            draw_glyph(painter, Glyph::test, box.adjusted(2, 2, -2, -2), white);
    };
}

Look small_icon(Glyph glyph) {
    return [=](QImage& image) {
        // The image needs a format with an alpha channel for this ground to be transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw_glyph(painter, glyph, QRectF(image.rect()).adjusted(1, 1, -1, -1), white);
    };
}

namespace {

// The seal of the product: a rounded square with a character.
void seal(QPainter& painter, const QRectF& box) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(white, 1.5));
    painter.setBrush(blue_darker);
    painter.drawRoundedRect(box, box.width() / 5, box.width() / 5);
    draw_character(painter, QStringLiteral("汉"), box.adjusted(3, 3, -3, -3), white);
}

void product_title(QPainter& painter, const QRectF& box, int pixels) {
    QFont font(QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(white);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Morivanta"));
}

} // namespace

Look title_strip(bool left_part) {
    return [=](QImage& image) {
        QPainter painter(&image);
        const int h = image.height();
        painter.fillRect(image.rect(), vertical(h, blue, blue_dark));
        painter.fillRect(QRect(0, h - 2, image.width(), 2), blue_darker);
        // The other part stops after the gradient and bottom line; with equal heights the two
        // parts meet without a step.
        if (!left_part)
            return;
        // Everything here is a share of the height. At 100 the seal takes 20 to 80, the title
        // starts at x 95 in 30 pixel type, and the line below starts at y 55 in 16 pixel type.
        seal(painter, QRectF(h * 0.2, h * 0.2, h * 0.6, h * 0.6));
        product_title(painter, QRectF(h * 0.95, 0, image.width(), h * 0.62), int(h * 0.3));
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(int(h * 0.16));
        painter.setFont(font);
        painter.setPen(blue_pale);
        painter.drawText(QRectF(h * 0.97, h * 0.55, image.width(), h * 0.3),
                         Qt::AlignLeft | Qt::AlignTop, QStringLiteral("汉语学习 · Learn Chinese"));
    };
}

Look bar_ground(bool blue_bar) {
    return [=](QImage& image) {
        QPainter painter(&image);
        const int h = image.height();
        if (blue_bar) {
            painter.fillRect(image.rect(), vertical(h, blue, blue_dark));
            // The one pixel top line must follow the gradient, which would cover it.
            painter.fillRect(QRect(0, 0, image.width(), 1), blue_light);
        } else {
            painter.fillRect(image.rect(), vertical(h, white, blue_pale));
            painter.fillRect(QRect(0, 0, image.width(), 1), grey_light);
        }
    };
}

Look tool_picture(Glyph glyph) {
    return [=](QImage& image) {
        QPainter painter(&image);
        const Tones tones = blue_tones(ButtonLook::up);
        // The ground is white here, unlike the buttons' window_back, so the corners blend in only
        // on a white page.
        tile(painter, image.size(), white, tones.top, tones.bottom, tones.border, 6);
        draw_glyph(painter, glyph, glyph_box(image.size(), 0.6, false), tones.glyph);
    };
}

Look greyed(Look look) {
    return [look](QImage& image) {
        // The inner look has to finish first, as its result is read back pixel by pixel below.
        look(image);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // qGray weighs the channels 11, 16 and 5 out of 32, so pure red 255 becomes 87.
                // Alpha is carried over, so transparent ground stays transparent.
                const int g = qGray(c.rgb());
                image.setPixelColor(x, y, QColor(g, g, g, c.alpha()));
            }
    };
}
