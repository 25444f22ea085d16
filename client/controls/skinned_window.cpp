#include "client/controls/skinned_window.h"

#include "client/controls/window_drag.h"
#include "platform/pointer_names.h"
#include "platform/units.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

namespace {

void set_client_region(QWidget& window) {
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        window.clearMask();
    else
        window.setMask(QRegion(0, 0, window.width() + 1, window.height() + 1));
}

// Every change of size or state comes past this filter, as the runtime's
// resize event did.
class ClientRegion final : public QObject {
  public:
    explicit ClientRegion(QWidget& window) : QObject(&window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
            set_client_region(window_);
        return false;
    }

  private:
    QWidget& window_;
};

} // namespace

void keep_to_client_area(QWidget& window) {
    window.installEventFilter(new ClientRegion(window));
    set_client_region(window);
}

bool in_drag_band(const platform::MouseMessage& message) {
    return message.ypos < drag_band_height;
}

bool in_resize_corner(int w, int h, int xpos, int ypos) {
    return xpos > w - 50 && ypos > h - 50;
}

bool drag_by_band(QWidget& window, const platform::MouseMessage& message) {
    if (window.isMaximized() || !in_drag_band(message))
        return false;
    windowmove(&window);
    return true;
}

void toggle_maximised(QWidget& window) {
    if (window.isMaximized())
        window.showNormal();
    else
        window.showMaximized();
}

void move_or_size_by_press(QWidget& window, const platform::MouseMessage& message) {
    if (window.isMaximized())
        return;
    drag_by_band(window, message);
    const UnitRect client = unit_geometry(window);
    if (in_resize_corner(client.width, client.height, message.xpos, message.ypos))
        windowresize(&window);
}

void point_at_resize_corner(QWidget& window, const platform::MouseMessage& message,
                            QString& shown) {
    const UnitRect client = unit_geometry(window);
    const bool corner = in_resize_corner(client.width, client.height, message.xpos, message.ypos) &&
                        !window.isMaximized();
    if (!corner && shown.isEmpty())
        return;
    shown = corner ? QStringLiteral("SizeNWSE!") : QString();
    set_pointer(window, shown);
}
