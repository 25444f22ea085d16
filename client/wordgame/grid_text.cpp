/*
 * Draws one text of a grid, wrapped and shrunk to its place. The setters store a change and ask
 * for a repaint, and paintEvent works out the fitting font each time. The font set on the widget
 * is never made smaller, so a shorter text gets its full size back.
 */
#include "client/wordgame/grid_text.h"

#include "client/controls/text_fit.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/runtime_color.h"

#include <QPainter>

grid_text::grid_text(QWidget* parent, const char* name, kind type, const UnitRect& place,
                     int point_size, Qt::Alignment alignment)
    : platform::Control(parent), type_(type), alignment_(alignment), color_(window_text_color) {
    setObjectName(QString::fromLatin1(name));
    setFont(interface_font(point_size));
    set_unit_geometry(place);
    // A disabled widget handles no mouse events, so they pass to its parent.
    setEnabled(false);
}

void grid_text::set_text(const QString& text) {
    text_ = text;
    update();
}

void grid_text::set_color(long color) {
    color_ = color;
    update();
}

void grid_text::set_strikethrough(bool strike) {
    QFont changed = font();
    changed.setStrikeOut(strike);
    setFont(changed);
    update();
}

QFont grid_text::drawn_font() const {
    return font_to_fit(font(), size(), text_, text_flags());
}

void grid_text::paintEvent(QPaintEvent* event) {
    platform::Control::paintEvent(event);
    QPainter painter(this);
    painter.setPen(runtime_color(color_));
    painter.setFont(drawn_font());
    // Uses the same flags as the fitting, so that the text wraps as it was measured.
    painter.drawText(rect(), text_flags(), text_);
}

#include "moc_grid_text.cpp"
