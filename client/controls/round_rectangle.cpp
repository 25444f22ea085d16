/*
 * Paints a rounded outline and its filling in one call from two stored colours. The setters store
 * a colour and ask for a repaint; the paint handler turns units into pixels anew at every paint.
 */
#include "client/controls/round_rectangle.h"

#include "platform/widgets/runtime_color.h"

#include <QPainter>
#include <algorithm>

round_rectangle::round_rectangle(QWidget* parent, int thickness, int corner_width,
                                 int corner_height)
    : platform::Control(parent), thickness_(thickness), corner_width_(corner_width),
      corner_height_(corner_height) {
    // A disabled widget does not handle mouse events itself.
    setEnabled(false);
}

void round_rectangle::set_linecolor(long color) {
    linecolor_ = color;
    update();
}

void round_rectangle::set_fillcolor(long color) {
    fillcolor_ = color;
    update();
}

void round_rectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // One pixel at least, even for a thickness that converts to 0, so the inset below is never
    // zero.
    const qreal pen = std::max(1, units_to_pixels(thickness_, horizontal_units_to_pixels));
    painter.setPen(QPen(runtime_color(linecolor_), pen));
    painter.setBrush(runtime_color(fillcolor_));
    // A stroke is centred on its path: with a pen of 4 the path lies 2 pixels in, and the outline
    // stays whole.
    const QRectF inside = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
    painter.drawRoundedRect(inside, units_to_pixels(corner_width_, horizontal_units_to_pixels),
                            units_to_pixels(corner_height_, vertical_units_to_pixels));
}

#include "moc_round_rectangle.cpp"
