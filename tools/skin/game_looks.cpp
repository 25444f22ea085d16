/*
 * Paints the pictures of a word game and of a side page. Each public function returns a Look,
 * which does its painting only when it is run on an image, at that image's size. Places on the
 * board are given in the grid's layout units and turned into pixels by on_board; game_board then
 * paints its band, slots, tray and pad around those rectangles, so a change of layout begins with
 * them. The helpers for gradients, fingers, sleeve and stars supply the parts from which the looks
 * are put together.
 */
#include "tools/skin/game_looks.h"

#include "tools/skin/glyphs.h"
#include "tools/skin/skin_palette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace skin_palette;

namespace {

// The board's ground where the speaker stands, so that its picture sits on
// the background without a seam.
const QColor board_ground{236, 242, 252};
// The side page's colour, the same whatever the skin.
const QColor side_page{147, 182, 219};
const QColor skin_tone{255, 214, 172};
const QColor skin_shade{240, 184, 136};
const QColor skin_line{150, 92, 52};
const QColor gold{255, 200, 60};
const QColor gold_dark{214, 140, 20};

// A place of the board grid, given in its layout units, on the background,
// which the grid shows from (5, 16) on.
QRectF on_board(int x, int y, int width, int height) {
    // Across, 32 units make 7 pixels; down, 4 units make 1. The first candidate place, 795 by 100
    // at (645, 288), starts at x 640 * 7 / 32 = 140 and y 272 / 4 = 68 and is about 174 by 25
    // pixels. The offset belongs to positions only, not to sizes.
    return {(x - 5) * 7.0 / 32, (y - 16) / 4.0, width * 7.0 / 32, height / 4.0};
}

const QRectF prompt_place = on_board(306, 32, 1614, 104);
const QRectF candidate_places[] = {on_board(645, 288, 795, 100), on_board(645, 428, 777, 72),
                                   on_board(645, 568, 777, 72), on_board(645, 720, 777, 72),
                                   on_board(645, 856, 777, 72)};
const QRectF answer_box_place = on_board(1239, 1232, 846, 248);
const QRectF hand_rest_place = on_board(1966, 1236, 219, 176);

QLinearGradient vertical(qreal top, qreal bottom, const QColor& from, const QColor& to) {
    // Both ends have x 0, so the colour changes with the height alone. Above top and below bottom
    // the end colours simply continue.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// A finger or thumb growing from `base` in the direction `angle` degrees
// clockwise from straight down.
void finger(QPainter& painter, QPointF base, qreal length, qreal width, qreal angle) {
    // Saving and restoring keeps the shift and turn of one finger from adding to those of the
    // next.
    painter.save();
    painter.translate(base);
    // Turning after the shift makes the finger swing about its base, not about the picture's
    // corner.
    painter.rotate(angle);
    // Starts half a width above the base, so the round end is centred on the base and the tip lies
    // exactly length away from it.
    painter.drawRoundedRect(QRectF(-width / 2, -width / 2, width, length + width / 2), width / 2,
                            width / 2);
    painter.restore();
}

void sleeve(QPainter& painter) {
    painter.setPen(QPen(blue_deep, 1));
    painter.setBrush(vertical(0, 12, blue_light, blue_dark));
    // Begins above the picture's edge, which cuts off the upper corners, so the arm seems to reach
    // in from outside. The cuff painted next covers the lower end.
    painter.drawRoundedRect(QRectF(15.5, -4, 17, 15), 3, 3);
    painter.setPen(QPen(grey, 1));
    painter.setBrush(vertical(9, 15, white, grey_light));
    painter.drawRoundedRect(QRectF(13.5, 9.5, 21, 5.5), 2, 2);
}

QPainterPath star_path(const QPointF& centre, qreal outer) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer radius and 0.45 of it. The
        // first angle, -90 degrees, points straight up because y grows downwards.
        const qreal r = i % 2 ? outer * 0.45 : outer;
        const qreal a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF p = centre + QPointF(r * std::cos(a), r * std::sin(a));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace

Look game_hand(bool holding) {
    return [=](QImage& image) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(skin_line, 1.2));
        painter.setBrush(vertical(12, 42, skin_tone, skin_shade));
        if (holding) {
            // The thumb lies across the curled fingers.
            painter.drawRoundedRect(QRectF(12.5, 12.5, 23, 22), 8, 8);
            // Four fingers of 5.6 run from 13 to 35.4 and so just fill the fist, which spans 12.5
            // to 35.5.
            for (int i = 0; i < 4; ++i)
                painter.drawRoundedRect(QRectF(13 + i * 5.6, 27, 5.6, 9), 2.8, 2.8);
            painter.drawRoundedRect(QRectF(10.5, 21, 16, 6), 3, 3);
        } else {
            const qreal lengths[] = {11, 14, 13, 10};
            const qreal angles[] = {16, 5, -5, -16};
            for (int i = 0; i < 4; ++i)
                finger(painter, QPointF(16.5 + i * 5, 27), lengths[i], 5.2, angles[i]);
            finger(painter, QPointF(14, 20), 10, 5.6, 55);
            // The palm comes after fingers and thumb to hide their round upper ends: the fingers
            // start at y 27, and the palm reaches down to 30.5.
            painter.drawRoundedRect(QRectF(12.5, 12.5, 23, 18), 7, 7);
        }
        // Comes last, so that the cuff, which ends at y 15, covers the top of the hand at 12.5.
        sleeve(painter);
    };
}

Look answer_box(bool lit) {
    return [=](QImage& image) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Both frames keep the same box, so the flashing does not jump; the
        // glow takes the margin round it.
        const QRectF box = QRectF(image.rect()).adjusted(4.5, 4.5, -4.5, -4.5);
        const qreal radius = 12;
        if (lit) {
            // The wide pale ring goes first and the narrow stronger one over it, so the glow fades
            // outwards. A pen of 8 reaches 4 pixels beyond the box and stays within the margin of
            // 4.5.
            for (const auto& [width, colour] :
                 {std::pair{8.0, QColor(255, 236, 160)}, std::pair{5.0, QColor(255, 214, 100)}}) {
                painter.setPen(QPen(colour, width));
                painter.setBrush(Qt::NoBrush);
                painter.drawRoundedRect(box, radius, radius);
            }
        }
        painter.setPen(QPen(lit ? gold_dark : blue_darker, 3));
        painter.setBrush(lit ? vertical(box.top(), box.bottom(), white, QColor(255, 244, 200))
                             : vertical(box.top(), box.bottom(), white, blue_pale));
        // The filling also covers the half of the glow that fell inside the box.
        painter.drawRoundedRect(box, radius, radius);
        painter.setPen(QPen(lit ? QColor(255, 250, 230) : white, 1));
        painter.setBrush(Qt::NoBrush);
        // Moving in by 3 and shrinking the radius by the same 3 keeps the inner line parallel to
        // the border round the corners.
        painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), radius - 3, radius - 3);
    };
}

Look game_board() {
    return [](QImage& image) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The grid is 1800 units high and shows the picture from 16 on, so
        // its last rows are cut: the frame ends where the grid does.
        QRectF all = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Comes to (1800 - 16) / 4 - 0.5 = 445.5.
        all.setBottom(on_board(0, 1800, 0, 0).top() - 0.5);
        QLinearGradient ground = vertical(0, image.height(), board_ground, QColor(206, 222, 246));
        // A second stop in the starting colour keeps the top 12 percent flat, in the very colour
        // with which game_speaker fills its picture. At a height of 450 that is 54 pixels.
        ground.setColorAt(0.12, board_ground);
        painter.setPen(QPen(blue_light, 1));
        painter.setBrush(ground);
        painter.drawRoundedRect(all, 10, 10);

        // A large quiet character in the free corner below the candidates.
        painter.setOpacity(0.07);
        draw_character(painter, QStringLiteral("词"), QRectF(14, 250, 190, 190), blue_darker);
        // Opacity stays with the painter; without this reset everything painted later would be
        // just as faint.
        painter.setOpacity(1);

        // Soft bubbles fill the free side above the answer box.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 120));
        for (const auto& [centre, radius] :
             {std::pair{QPointF(470, 110), 46.0}, std::pair{QPointF(520, 200), 22.0},
              std::pair{QPointF(400, 230), 14.0}})
            painter.drawEllipse(centre, radius, radius);

        // The question band behind the prompt, the speaker at its left end.
        painter.setPen(QPen(blue_light, 1));
        painter.setBrush(white);
        painter.drawRoundedRect(prompt_place.adjusted(-14, -2, 10, 3), 8, 8);

        // The candidate places, each with its letter.
        QFont letter(QStringLiteral("DejaVu Sans"));
        letter.setPixelSize(11);
        letter.setBold(true);
        painter.setFont(letter);
        // The 5 has to match the number of candidate_places; it also gives the letters A to E.
        for (int i = 0; i < 5; ++i) {
            QRectF slot = candidate_places[i].adjusted(-6, 0, 6, 0);
            // Makes each slot 24 pixels high about the middle of its place, although the first
            // place is taller than the others. setTop moves the upper edge alone, so the height is
            // set after it. The first place runs from 68 to 93, which gives a slot from 68.5 to
            // 92.5.
            slot.setTop(slot.center().y() - 12);
            slot.setHeight(24);
            painter.setPen(QPen(grey_light, 1));
            painter.setBrush(QColor(255, 255, 255, 210));
            painter.drawRoundedRect(slot, 6, 6);
            // The badge is 20 wide and ends 6 pixels left of the slot.
            const QRectF badge(slot.left() - 26, slot.center().y() - 10, 20, 20);
            painter.setPen(Qt::NoPen);
            painter.setBrush(vertical(badge.top(), badge.bottom(), blue_light, blue));
            painter.drawEllipse(badge);
            painter.setPen(white);
            painter.drawText(badge, Qt::AlignCenter, QString(QChar('A' + i)));
        }

        // The tray the answer box stands in.
        painter.setPen(QPen(QColor(176, 198, 232), 1));
        painter.setBrush(QColor(196, 214, 242));
        painter.drawRoundedRect(answer_box_place.adjusted(-8, -8, 8, 8), 16, 16);

        // The hand's resting pad.
        painter.setPen(Qt::NoPen);
        // Gradient and circle share one radius, so the pad has faded to nothing where the circle
        // ends and shows no rim.
        QRadialGradient pad(hand_rest_place.center(), hand_rest_place.width() * 0.6);
        pad.setColorAt(0, QColor(176, 198, 232));
        pad.setColorAt(1, QColor(176, 198, 232, 0));
        painter.setBrush(pad);
        painter.drawEllipse(hand_rest_place.center(), hand_rest_place.width() * 0.6,
                            hand_rest_place.width() * 0.6);
    };
}

Look speaker(const QColor& ground) {
    // The colour is copied, as the look may run after the caller's reference has ended.
    return [ground](QImage& image) {
        image.fill(ground);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn for the board's 45-pixel square and scaled to fit, centred.
        const qreal scale = std::min(image.width(), image.height()) / 45.0;
        // The shift is in image pixels, so it has to come before the scaling.
        painter.translate((image.width() - 45 * scale) / 2, (image.height() - 45 * scale) / 2);
        painter.scale(scale, scale);
        const QRectF button = QRectF(0, 0, 45, 45).adjusted(3.5, 3.5, -3.5, -3.5);
        painter.setPen(QPen(blue_darker, 1.5));
        painter.setBrush(vertical(button.top(), button.bottom(), blue_light, blue));
        painter.drawEllipse(button);
        const QPointF c = button.center();
        QPainterPath cone;
        cone.moveTo(c + QPointF(-11, -4));
        cone.lineTo(c + QPointF(-6, -4));
        cone.lineTo(c + QPointF(1, -10));
        cone.lineTo(c + QPointF(1, 10));
        cone.lineTo(c + QPointF(-6, 4));
        cone.lineTo(c + QPointF(-11, 4));
        cone.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(white);
        painter.drawPath(cone);
        painter.setPen(QPen(white, 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree from three o'clock, so -45 over 90 degrees
        // opens to the right. Both waves are centred on the cone's wide end, at x + 1.
        for (const qreal r : {6.0, 11.0})
            painter.drawArc(QRectF(c.x() + 1 - r, c.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    };
}

Look game_speaker() {
    return speaker(board_ground);
}

Look game_rating(int stars) {
    return [=](QImage& image) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        painter.setPen(QPen(blue_light, 1.5));
        painter.setBrush(vertical(0, image.height(), white, blue_pale));
        painter.drawRoundedRect(card, 10, 10);
        // The stars climb from the bottom: the higher the rating, the more
        // of them are lit.
        for (int i = 0; i < 5; ++i) {
            // Centres lie 26 apart, so stars of radius 12 do not touch. The fifth is 15 + 4 * 26 =
            // 119 above the card's lower edge, so the card must be at least 131 high to hold it.
            const QPointF centre(card.center().x(), card.bottom() - 15 - i * 26);
            const QPainterPath star = star_path(centre, 12);
            // A rating of 0 lights none, and 5 or more lights all five.
            if (i < stars) {
                painter.setPen(QPen(gold_dark, 1.2));
                painter.setBrush(
                    vertical(centre.y() - 12, centre.y() + 12, QColor(255, 236, 130), gold));
            } else {
                painter.setPen(QPen(grey_light, 1.2));
                painter.setBrush(white);
            }
            painter.drawPath(star);
        }
    };
}

Look side_page_title(const QString& chinese, const QString& english) {
    return [chinese, english](QImage& image) {
        image.fill(side_page);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF banner = QRectF(image.rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        painter.setPen(QPen(blue_deep, 1));
        painter.setBrush(vertical(banner.top(), banner.bottom(), blue, blue_darker));
        painter.drawRoundedRect(banner, 8, 8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold);
        // The star's centre at 15 and radius of 9 take it to 24, just short of the texts, which
        // start at 26.
        painter.drawPath(star_path(QPointF(banner.left() + 15, banner.center().y() - 3), 9));
        draw_character(painter, chinese,
                       QRectF(banner.left() + 26, banner.top() + 4, banner.width() - 30, 22),
                       white);
        QFont small(QStringLiteral("DejaVu Sans"));
        small.setPixelSize(10);
        painter.setFont(small);
        painter.setPen(blue_pale);
        // The Chinese line takes rows 4 to 26 of the banner and this one 27 to 41, so the banner
        // needs at least 41 pixels of height.
        painter.drawText(QRectF(banner.left() + 26, banner.top() + 27, banner.width() - 30, 14),
                         Qt::AlignCenter, english);
    };
}

Look side_page_clock() {
    return [](QImage& image) {
        image.fill(side_page);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF face = QRectF(image.rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        painter.setPen(QPen(blue_deep, 2));
        painter.setBrush(white);
        painter.drawEllipse(face);
        const QPointF centre = face.center();
        painter.setPen(QPen(blue_deep, 2, Qt::SolidLine, Qt::RoundCap));
        // The hands are fractions of the face and grow with the image: at 100 pixels the upright
        // one is 32 long and the level one 24.
        painter.drawLine(centre, centre + QPointF(0, -face.height() * 0.32));
        painter.drawLine(centre, centre + QPointF(face.width() * 0.24, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gold_dark);
        // Painted last, so the knob covers the place where the hands meet; its radius stays 2 at
        // any image size.
        painter.drawEllipse(centre, 2, 2);
    };
}
