/*
 * Paints a grey line with a white one just below it across the control. of_resize stores the width
 * in m_end for paintEvent, so it has to run after a change of size or the lines keep their old
 * length.
 */
#include "client/mainwin/uo_line.h"

#include "platform/widgets/runtime_color.h"

#include <QPainter>

uo_line::uo_line(QWidget* parent) : platform::Control(parent) {
    setObjectName(QStringLiteral("uo_line"));
    set_backcolor(button_face_color);
    set_unit_size(1614, 72);
    of_resize();
}

void uo_line::of_resize() {
    m_end = unit_width();
    update();
}

void uo_line::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the lines land on top.
    platform::Control::paintEvent(event);
    QPainter painter(this);
    const int end = units_to_pixels(m_end, horizontal_units_to_pixels);
    const int grey_y = units_to_pixels(12, vertical_units_to_pixels);
    const int white_y = units_to_pixels(16, vertical_units_to_pixels);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, grey_y, end, grey_y);
    painter.setPen(Qt::white);
    painter.drawLine(0, white_y, end, white_y);
}

#include "moc_uo_line.cpp"
