#pragma once

#include "platform/core/runtime_error.h"
#include "platform/widgets/mouse_message.h"

#include <QPointer>
#include <QWidget>

namespace platform {

class Control;

// A top-level window of the runtime: its script runs in `open` when the window
// opens and in `closequery` when it is asked to close. A window closes with
// its parent: the windows inside it and those it owns run their `closequery`
// right after the parent's, once. Once its `closequery` has agreed, the
// controls in it let their devices go (Control::window_closed). A window is
// destroyed once, by its owner: one closed by itself goes when the program
// next returns to its event loop, those that closed with it go with it.
// Each window class has one global instance, reached through window_open and
// global_window; a closed one on its way out is never handed out again.
// Its mouse events are raised only over its background: a control takes the
// mouse over itself, a disabled control passes it on.
class Window : public QWidget, public MouseMessageTarget {
    Q_OBJECT
  public:
    explicit Window(QWidget* parent = nullptr);

    // Runs the open script through the event boundary, then shows the window
    // unless it opens hidden or was closed by its open script.
    void open_window();

    void receive_mouse_message(MouseMessageKind kind, QPoint at, unsigned flags) override;

    // A child window lies inside its parent, without a frame of its own.
    bool child_window() const { return child_window_; }
    // Closed and not shown again since: on its way out.
    bool closed() const { return closed_; }

  protected:
    // Makes this a child window once it is given its parent; a window
    // without a parent is always a window of its own.
    void make_child_window() { child_window_ = true; }
    virtual void open() {}
    // False for a window that stays hidden when it opens.
    virtual bool opens_visible() const { return true; }
    // False keeps the window open.
    virtual bool closequery() { return true; }
    // Positions in layout units from the client area's top-left corner.
    virtual void mousemove(const MouseMessage&) {}
    virtual void mousedown(const MouseMessage&) {}
    virtual void mouseup(const MouseMessage&) {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // The windows nearest inside `widget`, child windows and owned ones,
    // not those inside them.
    static QList<QPointer<Window>> windows_within(const QWidget& widget);
    // The controls in `widget` that are not inside a window within it.
    static QList<Control*> controls_within(const QWidget& widget);

    bool closed_ = false;
    bool child_window_ = false;
};

// The runtime's centred window: placed in the middle of the screen it is on.
void center_on_screen(QWidget& window);

// Brings an open window to the front, restored first when it is minimised,
// to the size it had before (maximised again when it was).
void bring_to_front(QWidget& window);

// Whether a program may place its own windows on the screen: not where the
// display server keeps that to itself (Wayland).
bool windows_can_move();

// Closes every open window of the program but those `kept`, each through its
// close procedure.
void close_windows_except(const QList<const QWidget*>& kept);

// Never destroyed: the last events of an ending program still ask for it.
template <class W> QPointer<W>& global_instance() {
    static QPointer<W>& instance = *new QPointer<W>;
    return instance;
}

} // namespace platform

// The global instance of window class W, or nullptr when it is not open.
template <class W> W* global_window() {
    W* window = platform::global_instance<W>().data();
    return window && !window->closed() ? window : nullptr;
}

// Opens the global instance of W, or brings the open one to the front. With
// a parent, W opens inside it when W is a child window, else as a window the
// parent owns. One that has closed and is still on its way out is left to go:
// a new one opens.
template <class W> W* window_open(QWidget* parent = nullptr) {
    QPointer<W>& instance = platform::global_instance<W>();
    if (instance && !instance->closed()) {
        platform::bring_to_front(*instance);
        return instance;
    }
    instance = new W;
    if (parent)
        instance->setParent(parent,
                            instance->child_window() ? Qt::Widget : instance->windowFlags());
    instance->setAttribute(Qt::WA_DeleteOnClose);
    // Named in full: a window may have a function of that name of its own.
    instance->platform::Window::open_window();
    return instance;
}
