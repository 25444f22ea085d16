/*
 * Turns a position into a thumb place in layout units and back. The setters and resizing go
 * through automove, from position to thumb; a press or drag goes through pointer_step, from thumb
 * to position, and the release calls automove to snap the thumb to its stop. Position and maximum
 * are held relative to m_minposition, which getposition adds back.
 */
#include "client/controls/control_progressbar.h"

#include "platform/widgets/runtime_color.h"
#include "platform/widgets/units.h"

#include <QPainter>
#include <cmath>

control_progressbar::control_progressbar(QWidget* parent, control_progressbar_variables presets)
    : Control(parent), control_progressbar_variables(presets) {
    setObjectName(QStringLiteral("control_progressbar"));
    set_backcolor(white_color);
    // A drag keeps the thumb until the button is released, wherever the
    // pointer goes; the pointer step clamps it to the travel.
    set_captures_mouse(true);
    set_unit_size(814, 100);
    of_resize();
}

void control_progressbar::of_resize() {
    // The rightmost x of the thumb: a slider 581 units wide with a 32-unit thumb gives 581 - 0 -
    // 32 = 549.
    m_movw = unit_width() - m_movx - r_mov_.width;
    r_mov_.height = unit_height() - 2 * r_mov_.y;
    ln_1_.beginy = int(unit_height() / 2.0 - 2);
    ln_1_.endy = ln_1_.beginy;
    ln_1_.endx = unit_width();
    automove();
    update();
}

int control_progressbar::setposition(long pos) {
    // Only the upper end is clamped. A position below the minimum is kept as it is, and automove
    // shows it at the start.
    m_position = pos - m_minposition;
    if (m_position > m_maxposition)
        m_position = m_maxposition;
    automove();
    return 1;
}

int control_progressbar::setmaxposition(long maxpos) {
    m_maxposition = maxpos - m_minposition;
    // A position beyond the new maximum goes back to the start, not to the new end.
    if (m_position > m_maxposition)
        m_position = 0;
    automove();
    return 1;
}

// The thumb x is the decimal product truncated, as every other conversion
// of the control.
void control_progressbar::automove() {
    const int shown_x = r_mov_.x;
    if (m_position < 1) {
        r_mov_.x = m_movx;
    } else if (m_maxposition != 0) {
        // Divided as doubles, since whole-number division would give 0 for any position below the
        // maximum. 5 of 10 over 549 units is 274.5, so the thumb goes to 274.
        const double n_p = double(m_position) / double(m_maxposition);
        m_temp = int(n_p * m_movw);
        if (m_temp > m_movw)
            m_temp = m_movw;
        if (m_temp < m_movx)
            m_temp = m_movx;
        r_mov_.x = m_temp;
    }
    // A players' slider follows its movie several times a second; a thumb
    // that stays put is not drawn again.
    if (r_mov_.x != shown_x)
        update();
}

void control_progressbar::mousemove(const platform::MouseMessage& message) {
    if ((message.flags & platform::mk_lbutton) && ismouseselect)
        pointer_step();
}

void control_progressbar::mousedown() {
    if (ismouseselect)
        pointer_step();
}

void control_progressbar::mouseup() {
    if (ismouseselect)
        automove();
}

// With no travel the thumb stays at the start and the position is 0.
void control_progressbar::pointer_step() {
    // Half the thumb's width is taken off so that its middle lies under the pointer.
    const int pointer_x = int(pointerx() - r_mov_.width / 2.0);
    if (pointer_x < m_movx)
        r_mov_.x = m_movx;
    else if (pointer_x > m_movw)
        r_mov_.x = m_movw;
    else
        r_mov_.x = pointer_x;
    const int travel = m_movw - m_movx;
    // Truncation picks the stop at or before the thumb: x 400 of 549 with a maximum of 4 is 2.91,
    // so 2.
    if (travel > 0)
        m_position = long(double(r_mov_.x - m_movx) / travel * m_maxposition);
    else {
        r_mov_.x = m_movx;
        m_position = 0;
    }
    update();
    // Raised last, so a listener that calls getposition reads the new value.
    emit event_position();
}

void control_progressbar::set_colors(long track, long thumb_line, long thumb_fill) {
    ln_1_.linecolor = track;
    r_mov_.linecolor = thumb_line;
    r_mov_.fillcolor = thumb_fill;
    update();
}

void control_progressbar::paintEvent(QPaintEvent* event) {
    Control::paintEvent(event);
    const auto px = [](int units) { return units_to_pixels(units, horizontal_units_to_pixels); };
    const auto py = [](int units) { return units_to_pixels(units, vertical_units_to_pixels); };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(runtime_color(ln_1_.linecolor), 1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(px(ln_1_.beginx), py(ln_1_.beginy), px(ln_1_.endx) - 1, py(ln_1_.endy));
    // Half a pixel in on each side, so the one-pixel outline covers whole pixels instead of
    // straddling two.
    const QRectF thumb(px(r_mov_.x) + 0.5, py(r_mov_.y) + 0.5, px(r_mov_.width) - 1.0,
                       py(r_mov_.height) - 1.0);
    painter.setPen(QPen(runtime_color(r_mov_.linecolor), 1));
    painter.setBrush(runtime_color(r_mov_.fillcolor));
    painter.drawRoundedRect(thumb, px(11) / 2.0, py(10) / 2.0);
}

#include "moc_control_progressbar.cpp"
