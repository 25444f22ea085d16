/*
 * Collects mouse strokes in a transparent image and paints them over a white practice grid. A
 * press records where the next line starts; each move with the left button down draws from there
 * and makes the pointer the new start. The grid is kept in layout units and converted when
 * painted, while strokes and pen width are in pixels, so a new size needs a new grid and a new
 * image together.
 */
#include "client/animation/control_writeboard.h"

#include "platform/widgets/runtime_color.h"

#include <QPainter>

namespace {

constexpr long grid_color = rgb_color(0, 128, 128);
constexpr int grid_thickness = 4;

int px(int units) {
    return units_to_pixels(units, horizontal_units_to_pixels);
}

int py(int units) {
    return units_to_pixels(units, vertical_units_to_pixels);
}

QLine line_in_pixels(const QLine& line) {
    return {px(line.x1()), py(line.y1()), px(line.x2()), py(line.y2())};
}

} // namespace

writeboard_grid lay_out_writeboard(int w, int h) {
    // The frame is x, y, width and height: at w 1495 it runs from 5 to 5 + 1480 = 1485.
    return {.r_1 = {5, 0, w - 15, h},
            .ln_1 = {0, 0, w, h},
            .ln_2 = {w, 0, 0, h},
            .ln_3 = {w / 2, 4, w / 2, h},
            .ln_4 = {23, h / 2, w, h / 2}};
}

control_writeboard::control_writeboard(QWidget* parent) : platform::Control(parent) {
    set_unit_geometry({0, 0, 1737, 1204});
    setpen(p_size, p_color);
    rsize();
}

int control_writeboard::setpen(int psize, long pcolor) {
    const QColor color = runtime_color(pcolor);
    // Widths of 1, 0 or less all draw as one dashed pixel, but p_size keeps the number as given.
    pen_ = psize > 1 ? QPen(color, psize, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                     : QPen(color, 1, Qt::DashLine);
    p_size = psize;
    p_color = pcolor;
    return 1;
}

int control_writeboard::setlinecolor(unsigned long _color) {
    return setpen(static_cast<int>(p_size), static_cast<long>(_color));
}

int control_writeboard::setlinesize(int _size) {
    return setpen(_size, p_color);
}

int control_writeboard::clear() {
    strokes_.fill(Qt::transparent);
    update();
    return 1;
}

void control_writeboard::rsize() {
    grid_ = lay_out_writeboard(unit_width(), unit_height());
    // At least 1 x 1, because a QImage without width or height is null and QPainter cannot draw on
    // it. Its pixels start uninitialised, so clear() must follow.
    strokes_ = QImage(size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    clear();
}

QPoint control_writeboard::to_pixels(const platform::MouseMessage& message) const {
    return {px(message.xpos), py(message.ypos)};
}

void control_writeboard::left_button_down_message(const platform::MouseMessage& message) {
    current_ = to_pixels(message);
}

void control_writeboard::mouse_move_message(const platform::MouseMessage& message) {
    if (!(message.flags & platform::mk_lbutton))
        return;
    const QPoint to = to_pixels(message);
    QPainter painter(&strokes_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen_);
    painter.drawLine(current_, to);
    current_ = to;
    // This only queues a repaint, so the painter on strokes_ has ended before paintEvent reads the
    // image.
    update();
}

void control_writeboard::paintEvent(QPaintEvent* event) {
    Control::paintEvent(event);
    QPainter painter(this);
    const QColor teal = runtime_color(grid_color);
    painter.setPen(QPen(teal, px(grid_thickness)));
    painter.setBrush(Qt::white);
    const UnitRect& r = grid_.r_1;
    painter.drawRect(px(r.x), py(r.y), px(r.width), py(r.height));
    painter.setPen(QPen(teal, px(grid_thickness), Qt::DotLine));
    painter.drawLine(line_in_pixels(grid_.ln_1));
    painter.drawLine(line_in_pixels(grid_.ln_2));
    painter.setPen(QPen(teal, px(grid_thickness)));
    painter.drawLine(line_in_pixels(grid_.ln_3));
    painter.drawLine(line_in_pixels(grid_.ln_4));
    painter.drawImage(0, 0, strokes_);
}

#include "moc_control_writeboard.cpp"
