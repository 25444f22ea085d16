#include "client/controls/text_fit.h"

#include <QFontMetricsF>
#include <QRectF>

bool text_fits(const QFont& font, QSize place, const QString& text, int flags) {
    const QSizeF drawn =
        QFontMetricsF(font).boundingRect(QRectF(QPointF(), QSizeF(place)), flags, text).size();
    return drawn.width() <= place.width() && drawn.height() <= place.height();
}

QFont font_to_fit(const QFont& font, QSize place, const QString& text, int flags) {
    QFont fitted = font;
    while (!text_fits(fitted, place, text, flags) &&
           fitted.pointSizeF() - 0.5 >= smallest_fitted_points)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
}
