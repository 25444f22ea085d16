/*
 * Runs the life of a top-level window: opening, the question whether it may close, the close of
 * all within it, and its mouse messages. Handlers run through `run_script` under a name made of
 * the object's name and the event. The `closed_` flag ties the steps together: closing sets it,
 * showing clears it, and a close that finds it set does nothing more. The free functions below
 * centre, raise and close windows.
 */
#include "platform/widgets/window.h"

#include "platform/widgets/control.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QScreen>

namespace platform {

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

void Window::open_window() {
    run_script(QStringLiteral("%1.open").arg(objectName()), [this] { open(); });
    // The open handler may have closed the window already; showing it then would clear `closed_`
    // and open it again.
    if (opens_visible() && !closed_)
        show();
}

void Window::showEvent(QShowEvent* event) {
    // Shown again after a close, it is open again and will close again.
    closed_ = false;
    QWidget::showEvent(event);
}

void Window::closeEvent(QCloseEvent* event) {
    // A window closes once, whether it is closed itself or with its parent.
    if (closed_) {
        event->accept();
        return;
    }
    // Stays true if the handler ends without giving an answer, so the window then closes.
    bool may_close = true;
    run_script(QStringLiteral("%1.closequery").arg(objectName()),
               [&] { may_close = closequery(); });
    if (!may_close) {
        event->ignore();
        return;
    }
    // Set before anything else is told, so a close that comes back here from a control or an inner
    // window takes the early return and asks no second time.
    closed_ = true;
    // The list holds plain pointers, so `window_closed` must not delete a control still to come in
    // it.
    for (Control* control : controls_within(*this))
        control->window_closed();
    // The windows inside this one, and those it owns, close with it, in the
    // order they were made; each closes those within it in turn. They are
    // destroyed with it, never on their own: a deletion of their own could
    // run while this one's is under way.
    for (const QPointer<Window>& window : windows_within(*this)) {
        // Closing an earlier window may have destroyed this one, which leaves the pointer null.
        if (!window)
            continue;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The result is not looked at: an inner window that refuses to close does not stop this
        // one.
        window->close();
    }
    event->accept();
}

// Goes depth first and lists a control before those inside it. An inner window is passed over with
// its whole content, since its own close tells its controls.
QList<Control*> Window::controls_within(const QWidget& widget) {
    QList<Control*> controls;
    for (QObject* child : widget.children()) {
        if (qobject_cast<Window*>(child))
            continue;
        if (auto* control = qobject_cast<Control*>(child))
            controls << control;
        if (auto* inner = qobject_cast<QWidget*>(child))
            controls << controls_within(*inner);
    }
    return controls;
}

// Stops at the first window on each branch: where A holds B and B holds C, A gets only B, and B
// closes C.
QList<QPointer<Window>> Window::windows_within(const QWidget& widget) {
    QList<QPointer<Window>> windows;
    for (QObject* child : widget.children()) {
        if (auto* window = qobject_cast<Window*>(child))
            windows << window;
        else if (auto* inner = qobject_cast<QWidget*>(child))
            windows << windows_within(*inner);
    }
    return windows;
}

// The kind picks both the handler and its script name, such as `main.mousedown` for a window named
// `main`.
void Window::receive_mouse_message(MouseMessageKind kind, QPoint at, unsigned flags) {
    const MouseMessage message = mouse_message_at(at, flags);
    const QString name = objectName();
    switch (kind) {
    case MouseMessageKind::Move:
        run_script(name + QStringLiteral(".mousemove"), [&] { mousemove(message); });
        break;
    case MouseMessageKind::LeftButtonDown:
        run_script(name + QStringLiteral(".mousedown"), [&] { mousedown(message); });
        break;
    case MouseMessageKind::LeftButtonUp:
        run_script(name + QStringLiteral(".mouseup"), [&] { mouseup(message); });
        break;
    }
}

void Window::mouseMoveEvent(QMouseEvent* event) {
    deliver_mouse_event(*this, *this, *event, false);
}

void Window::mousePressEvent(QMouseEvent* event) {
    deliver_mouse_event(*this, *this, *event, false);
}

void Window::mouseReleaseEvent(QMouseEvent* event) {
    deliver_mouse_event(*this, *this, *event, false);
}

void center_on_screen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // The frame is centred, not the content, because `move` places the frame's corner; the
    // available area leaves out the desktop's panels.
    QRect place = window.frameGeometry();
    place.moveCenter(screen->availableGeometry().center());
    window.move(place.topLeft());
}

void bring_to_front(QWidget& window) {
    // Only the minimized bit is cleared, so a maximized window comes back maximized.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

void close_windows_except(const QList<const QWidget*>& kept) {
    QList<QPointer<Window>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && !kept.contains(window))
            windows << window;
    // The list is complete before the first close, since closing can destroy windows or close
    // those owned by another; both kinds are skipped here.
    for (const QPointer<Window>& window : windows)
        if (window && !window->closed())
            window->close();
}

// Wayland lets no client place its own top-level windows; the prefix also matches platform names
// such as `wayland-egl`.
bool windows_can_move() {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace platform

#include "moc_window.cpp"
