/*
 * Draws one line of text over what `Control` paints; the setters store their value and ask for a
 * repaint, which Qt merges when several come in a row.
 */
#include "platform/widgets/static_text.h"

#include "platform/widgets/runtime_color.h"

#include <QPainter>

namespace platform {

StaticText::StaticText(QWidget* parent) : Control(parent), textcolor_(window_text_color) {}

void StaticText::set_text(const QString& text) {
    text_ = text;
    update();
}

void StaticText::set_textcolor(long color) {
    textcolor_ = color;
    update();
}

void StaticText::paintEvent(QPaintEvent* event) {
    // The base paints first, so the text lies on top.
    Control::paintEvent(event);
    QPainter painter(this);
    painter.setPen(runtime_color(textcolor_));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

} // namespace platform

#include "moc_static_text.cpp"
