// Draws the product logo of the about window, a 327 x 51 pixel JPEG: the
// seal with the character for "Chinese" and the product's name beside it.
//
// Usage: about_logo <logo.jpg>

#include "tools/picture_tool.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

// Hands draw_picture_file the arguments, a format name and a callback that paints the image and
// returns it. The painting goes from back to front: a gradient band over the whole area, then the
// seal, then two lines of text, each step using the pen and font set last.
int main(int argc, char** argv) {
    return draw_picture_file(argc, argv, "about_logo", "JPG", [] {
        QImage logo(327, 51, QImage::Format_RGB32);
        QPainter painter(&logo);
        QLinearGradient band(0, 0, logo.width(), 0);
        band.setColorAt(0, QColor(42, 76, 140));
        band.setColorAt(1, QColor(126, 178, 238));
        painter.fillRect(logo.rect(), band);
        painter.setRenderHint(QPainter::Antialiasing);

        painter.setPen(QPen(QColor(255, 255, 255), 2));
        painter.setBrush(QColor(200, 40, 40));
        // From y = 7 and 37 high, the seal leaves 7 pixels above and 7 below in a picture 51 high.
        painter.drawRoundedRect(QRectF(8, 7, 37, 37), 6, 6);
        QFont seal(QStringLiteral("WenQuanYi Micro Hei"));
        seal.setPixelSize(26);
        painter.setFont(seal);
        painter.drawText(QRectF(8, 7, 37, 37), Qt::AlignCenter, QStringLiteral("汉"));

        QFont name(QStringLiteral("Sans"));
        name.setPixelSize(24);
        name.setBold(true);
        painter.setFont(name);
        painter.drawText(QRectF(56, 2, 200, 32), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Morivanta"));
        QFont line(QStringLiteral("Sans"));
        line.setPixelSize(11);
        painter.setFont(line);
        painter.setPen(QColor(214, 228, 248));
        painter.drawText(QRectF(57, 31, 260, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Chinese for learners"));
        // Ends painting while the image is still a local, so no painter is active on it when it is
        // returned.
        painter.end();
        return logo;
    });
}
