/*
 * Builds the font, skipping setPointSize at 0 or less, as Qt requires a positive size.
 */
#include "platform/interface_font.h"

#include <QStringList>

QFont interface_font(int point_size) {
    QFont font(QStringList{QStringLiteral("Tahoma"), QStringLiteral("WenQuanYi Micro Hei")});
    if (point_size > 0)
        font.setPointSize(point_size);
    return font;
}
