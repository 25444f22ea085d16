#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace platform {

// The key state flags of a mouse message.
constexpr unsigned mk_lbutton = 1;

// A mouse message as the runtime hands it to an event: the key state and the
// pointer's place in layout units from the receiver's top-left corner.
struct MouseMessage {
    unsigned flags = 0;
    int xpos = 0;
    int ypos = 0;
};

enum class MouseMessageKind { Move, LeftButtonDown, LeftButtonUp };

// What takes the runtime's mouse messages: the controls and the windows.
class MouseMessageTarget {
  public:
    virtual ~MouseMessageTarget() = default;
    // `at` is in the receiver's pixels.
    virtual void receive_mouse_message(MouseMessageKind kind, QPoint at, unsigned flags) = 0;
};

MouseMessage mouse_message_at(QPoint pixels, unsigned flags);
unsigned mouse_flags(const QMouseEvent& event);

// Delivers a mouse event of `receiver` as the runtime would. The runtime
// captures nothing: while a button is held a move or a release goes to the
// control under the pointer, where Qt sends it to the widget first pressed.
// With `captures` the receiver keeps it, as a control that captures the mouse.
void deliver_mouse_event(QWidget& receiver, MouseMessageTarget& target, QMouseEvent& event,
                         bool captures);

} // namespace platform
