/*
 * Measures text with the font's metrics and shrinks the font until the text fits or the floor is
 * reached. Both show_fitted functions set the text, then a font fitted to the widget's present
 * size, so a later resize needs another call.
 */
#include "client/controls/text_fit.h"

#include "platform/widgets/static_text.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QRectF>

bool text_fits(const QFont& font, QSize place, const QString& text, int flags) {
    const QSizeF drawn =
        QFontMetricsF(font).boundingRect(QRectF(QPointF(), QSizeF(place)), flags, text).size();
    return drawn.width() <= place.width() && drawn.height() <= place.height();
}

QFont font_to_fit(const QFont& font, QSize place, const QString& text, int flags) {
    QFont fitted = font;
    // The next size is tested before the step, so 6.5 may become 6, but 6 stays even when the text
    // is still too large. A font sized in pixels reports -1 points and comes back unchanged.
    while (!text_fits(fitted, place, text, flags) &&
           fitted.pointSizeF() - 0.5 >= smallest_fitted_points)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
}

void show_fitted(platform::StaticText& st, const QFont& font, const QString& text) {
    st.set_text(text);
    st.setFont(font_to_fit(font, st.size(), text, Qt::TextSingleLine));
}

void show_fitted(QLineEdit& edit, const QFont& font, const QString& text) {
    edit.setText(text);
    edit.setFont(font_to_fit(font, line_edit_text_area(edit), text, Qt::TextSingleLine));
}

QSize line_edit_text_area(const QLineEdit& edit) {
    // The field keeps two pixels free left and right of its text.
    constexpr int side_margin = 2;
    // Frame and text margins come off first; 100 pixels left inside then give a text width of 96.
    const QRect inside = edit.contentsRect().marginsRemoved(edit.textMargins());
    return {inside.width() - 2 * side_margin, inside.height()};
}
