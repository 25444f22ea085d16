/*
 * Turns Qt's mouse events into the runtime's messages and picks who receives them. Delivery sorts
 * an event into a move, a press or a release, drops the buttons other than the left one, then
 * hands it to the receiver itself or to the target under the pointer. Positions are delivered in
 * the pixels of the widget that gets them; the conversion to layout units is a separate step.
 */
#include "platform/widgets/mouse_message.h"

#include "platform/widgets/units.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

MouseMessage mouse_message_at(QPoint pixels, unsigned flags) {
    return {flags, pixels_to_units(pixels.x(), horizontal_pixels_to_units),
            pixels_to_units(pixels.y(), vertical_pixels_to_units)};
}

unsigned mouse_flags(const QMouseEvent& event) {
    return event.buttons().testFlag(Qt::LeftButton) ? mk_lbutton : 0;
}

namespace {

MouseMessageKind kind_of(const QMouseEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press; without this case it would pass as a
    // move.
    case QEvent::MouseButtonDblClick:
        return MouseMessageKind::LeftButtonDown;
    case QEvent::MouseButtonRelease:
        return MouseMessageKind::LeftButtonUp;
    default:
        return MouseMessageKind::Move;
    }
}

// The control or window that the runtime would give a message at `global`;
// null over a plain widget, which keeps its mouse to itself, or outside.
QWidget* target_under(QWidget& receiver, QPoint global) {
    QWidget* window = receiver.window();
    const QPoint in_window = window->mapFromGlobal(global);
    if (!window->rect().contains(in_window))
        return nullptr;
    QWidget* under = window->childAt(in_window);
    if (!under)
        under = window;
    return dynamic_cast<MouseMessageTarget*>(under) ? under : nullptr;
}

} // namespace

void deliver_mouse_event(QWidget& receiver, MouseMessageTarget& target, QMouseEvent& event,
                         bool captures) {
    event.accept();
    const MouseMessageKind kind = kind_of(event);
    // A move names no button of its own, so only presses and releases are tested.
    if (kind != MouseMessageKind::Move && event.button() != Qt::LeftButton)
        return;
    const unsigned flags = mouse_flags(event);
    // On a release buttons() no longer holds the button let go, so the kind has to tell.
    const bool grabbed = kind == MouseMessageKind::LeftButtonUp || event.buttons() != Qt::NoButton;
    if (!grabbed || captures) {
        target.receive_mouse_message(kind, event.position().toPoint(), flags);
        return;
    }
    const QPoint global = event.globalPosition().toPoint();
    QWidget* under = target_under(receiver, global);
    if (!under)
        return;
    dynamic_cast<MouseMessageTarget*>(under)->receive_mouse_message(
        kind, under->mapFromGlobal(global), flags);
}

} // namespace platform
