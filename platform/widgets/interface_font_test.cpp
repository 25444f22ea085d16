#include "platform/widgets/interface_font.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Whether drawing `text` in `font` leaves any dark pixel.
bool draws_ink(const QFont& font, const QString& text) {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

// Pinyin with tone marks is shown in the tools bar and on every word list;
// one fallback font has empty glyphs for the third-tone vowels.
TEST(InterfaceFont, DrawsEveryPinyinVowelAndChineseCharacters) {
    const QFont font = interface_font(10);
    for (const QChar letter : QStringLiteral("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü你好"))
        EXPECT_TRUE(draws_ink(font, QString(letter))) << QString(letter).toStdString();
}
