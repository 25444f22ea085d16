#include "platform/widgets/interface_font.h"

#include <QStringList>

QFont interface_font(int point_size) {
    // DejaVu Sans before the Chinese font: the latter draws pinyin's
    // third-tone vowels as blanks.
    QFont font(QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("WenQuanYi Micro Hei")});
    if (point_size > 0)
        font.setPointSize(point_size);
    return font;
}
