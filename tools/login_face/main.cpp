// Draws the login window's background picture, a 352 x 522 pixel 24-bit
// bitmap: a title band to drag the window by, the product name, and a light
// panel behind the login form.
//
// Usage: login_face <wloginface.bmp>

#include "tools/picture_tool.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

int main(int argc, char** argv) {
    return draw_picture_file(argc, argv, "login_face", "BMP", [] {
        QImage face(352, 522, QImage::Format_RGB888);
        QPainter painter(&face);
        QLinearGradient sky(0, 0, 0, face.height());
        sky.setColorAt(0, QColor(58, 110, 190));
        sky.setColorAt(0.35, QColor(150, 185, 232));
        sky.setColorAt(1, QColor(230, 236, 248));
        painter.fillRect(face.rect(), sky);

        painter.fillRect(QRect(0, 0, face.width(), 37), QColor(40, 80, 150));
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("Sans"), 11, QFont::Bold));
        painter.drawText(QRect(14, 0, 260, 37), Qt::AlignVCenter, QStringLiteral("Morivanta"));
        painter.setFont(QFont(QStringLiteral("Sans"), 22, QFont::Bold));
        painter.drawText(QRect(0, 50, face.width(), 60), Qt::AlignCenter, QStringLiteral("学中文"));

        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(166, 202, 240), 2));
        painter.setBrush(QColor(230, 236, 248));
        painter.drawRoundedRect(QRect(50, 175, 252, 175), 10, 10);
        painter.end();
        return face;
    });
}
