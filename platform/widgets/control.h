#pragma once

#include "platform/widgets/mouse_message.h"
#include "platform/widgets/units.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace platform {

// A control of the runtime: a picture, a static text or a user object placed
// on a window or inside another control. Its place and size are kept in
// layout units as set and turned into pixels only for the widget. The mouse
// reaches it as the runtime's messages, each through the event boundary; a
// disabled control takes none, so they go to the control beneath it.
class Control : public QWidget, public MouseMessageTarget {
    Q_OBJECT
  public:
    explicit Control(QWidget* parent = nullptr);

    UnitRect unit_geometry() const { return units_; }
    void set_unit_geometry(const UnitRect& rect);
    void set_unit_position(int x, int y);
    // The runtime's resize of a control; raises size_message.
    void set_unit_size(int width, int height);
    int unit_x() const { return units_.x; }
    int unit_y() const { return units_.y; }
    int unit_width() const { return units_.width; }
    int unit_height() const { return units_.height; }

    // The runtime's backcolor: filled behind everything the control draws.
    long backcolor() const { return backcolor_; }
    void set_backcolor(long color);

    void set_pointer(const QString& name);
    // The pointer's place in layout units from the control's top-left corner,
    // as of the mouse message being handled.
    int pointerx() const { return pointer_.x(); }
    int pointery() const { return pointer_.y(); }

    void receive_mouse_message(MouseMessageKind kind, QPoint at, unsigned flags) override;

    // The window the control lies in has closed. A control that holds a
    // device lets it go here, for good and without further events, so that
    // nothing is left for its destructor: closing a device may run the event
    // loop, which must not happen while the window is being destroyed.
    virtual void window_closed() {}

  protected:
    // The runtime's messages, in layout units; each runs as an event script.
    virtual void mouse_move_message(const MouseMessage&) {}
    virtual void left_button_down_message(const MouseMessage&) {}
    virtual void left_button_up_message(const MouseMessage&) {}
    // The left button was pressed and then released over the control.
    virtual void click_message() {}
    // The control's size has changed.
    virtual void size_message() {}

    // A control that captures the mouse keeps getting its moves and its
    // release while the left button, pressed on it, is held.
    void set_captures_mouse(bool captures) { captures_mouse_ = captures; }

    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void place();
    void run_event(const char* name, const std::function<void()>& script);

    UnitRect units_;
    QSize placed_size_;
    long backcolor_ = -1;
    QPoint pointer_;
    bool captures_mouse_ = false;
    bool pressed_here_ = false;
};

// Places the control, holding at 0 the sizes the layout rules made negative.
void place_in_layout(Control& control, const UnitRect& rect);

} // namespace platform
