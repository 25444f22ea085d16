/*
 * Turns layout units into widget pixels, and Qt's events into runtime messages that run as named
 * scripts. The unit setters all end in set_unit_geometry(), which stores the units, has place()
 * convert them and raises the size message. Mouse events leave through deliver_mouse_event() and
 * reach the control concerned as receive_mouse_message(), which keeps the pointer's place and
 * decides clicks with pressed_here_. By placed_size_, resizeEvent() tells a size set in units from
 * one given in pixels.
 */
#include "platform/widgets/control.h"

#include "platform/core/runtime_error.h"
#include "platform/widgets/pointer_names.h"
#include "platform/widgets/runtime_color.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace platform {

namespace {

int horizontal_pixels(int units) {
    return units_to_pixels(units, horizontal_units_to_pixels);
}

int vertical_pixels(int units) {
    return units_to_pixels(units, vertical_units_to_pixels);
}

} // namespace

Control::Control(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void Control::set_unit_geometry(const UnitRect& rect) {
    // Compared before units_ is overwritten. A move alone raises no message, and a size script
    // that sets the same size again ends here instead of recursing.
    const bool resized = rect.width != units_.width || rect.height != units_.height;
    units_ = rect;
    place();
    if (resized)
        run_event("resize", [this] { size_message(); });
}

void Control::set_unit_position(int x, int y) {
    set_unit_geometry({x, y, units_.width, units_.height});
}

void place_in_layout(Control& control, const UnitRect& rect) {
    control.set_unit_geometry(without_negative_size(rect));
}

void Control::set_unit_size(int width, int height) {
    set_unit_geometry({units_.x, units_.y, width, height});
}

// Both edges are converted, not the size, so that pieces laid side by side
// in units meet without a gap in pixels. A negative size shows nothing.
void Control::place() {
    // With x 37 and width 100 the edges 37 and 137 fall on pixels 8 and 30, so the width is 22.
    const int left = horizontal_pixels(units_.x);
    const int top = vertical_pixels(units_.y);
    const int width = std::max(0, horizontal_pixels(units_.x + units_.width) - left);
    const int height = std::max(0, vertical_pixels(units_.y + units_.height) - top);
    // Set before setGeometry(), which calls resizeEvent() at once on a visible widget; that would
    // otherwise replace the exact units by rounded ones and raise a second message.
    placed_size_ = QSize(width, height);
    setGeometry(left, top, width, height);
}

void Control::set_backcolor(long color) {
    backcolor_ = color;
    update();
}

void Control::set_pointer(const QString& name) {
    ::set_pointer(*this, name);
}

void Control::changeEvent(QEvent* event) {
    // Qt sends this also when a parent is disabled or enabled, so the attribute follows the
    // effective state.
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QWidget::changeEvent(event);
}

void Control::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A size given in pixels, not through the unit setters, becomes the units.
    if (size() == placed_size_)
        return;
    units_.width = pixels_to_units(width(), horizontal_pixels_to_units);
    units_.height = pixels_to_units(height(), vertical_pixels_to_units);
    placed_size_ = size();
    run_event("resize", [this] { size_message(); });
}

void Control::paintEvent(QPaintEvent*) {
    // A negative colour, such as the initial -1, means no fill.
    if (backcolor_ < 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), runtime_color(backcolor_));
}

void Control::receive_mouse_message(MouseMessageKind kind, QPoint at, unsigned flags) {
    const MouseMessage message = mouse_message_at(at, flags);
    // Stored before the script runs, so that pointerx() and pointery() match the message it
    // handles.
    pointer_ = QPoint(message.xpos, message.ypos);
    switch (kind) {
    case MouseMessageKind::Move:
        run_event("mousemove", [&] { mouse_move_message(message); });
        break;
    case MouseMessageKind::LeftButtonDown:
        pressed_here_ = true;
        run_event("lbuttondown", [&] { left_button_down_message(message); });
        break;
    case MouseMessageKind::LeftButtonUp: {
        // Decided and reset before the scripts run, so that mouse messages arriving during a
        // script find no stale press. A release whose press was elsewhere gives lbuttonup but no
        // click.
        const bool clicked = pressed_here_ && rect().contains(at);
        pressed_here_ = false;
        run_event("lbuttonup", [&] { left_button_up_message(message); });
        if (clicked)
            run_event("clicked", [this] { click_message(); });
        break;
    }
    }
}

void Control::run_event(const char* name, const std::function<void()>& script) {
    run_script(QStringLiteral("%1.%2").arg(objectName(), QLatin1String(name)), script);
}

void Control::mouseMoveEvent(QMouseEvent* event) {
    deliver_mouse_event(*this, *this, *event, captures_mouse_);
}

void Control::mousePressEvent(QMouseEvent* event) {
    deliver_mouse_event(*this, *this, *event, captures_mouse_);
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
    // The press began here; the release belongs to whatever lies under the
    // pointer now, so this control's click is decided here.
    if (event->button() == Qt::LeftButton && !rect().contains(event->position().toPoint()))
        pressed_here_ = false;
    deliver_mouse_event(*this, *this, *event, captures_mouse_);
}

void Control::mouseDoubleClickEvent(QMouseEvent* event) {
    deliver_mouse_event(*this, *this, *event, captures_mouse_);
}

} // namespace platform

#include "moc_control.cpp"
