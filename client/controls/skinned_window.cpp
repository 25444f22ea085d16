/*
 * Clips borderless windows to a region and turns mouse input on their background into dragging,
 * sizing and maximising. An event filter renews the region after changes of size or state, while
 * the free functions test a message against the band and the corner in layout units. The class
 * ties these to its handlers: presses may start a drag, moves set the pointer, and resize and
 * state events run the layout.
 */
#include "client/controls/skinned_window.h"

#include "client/controls/control_picbutton.h"
#include "client/controls/window_drag.h"
#include "platform/widgets/pointer_names.h"
#include "platform/widgets/units.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace {

// The mask is cut for one size, so it is dropped for a maximised window, which it would otherwise
// go on clipping.
void set_client_region(QWidget& window, int corner) {
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        window.clearMask();
    else
        window.setMask(client_region(window.size(), corner));
}

// Every change of size or state comes past this filter, as the runtime's
// resize event did.
class ClientRegion final : public QObject {
  public:
    // As a child of the window the filter is deleted along with it, which keeps the stored
    // reference valid.
    ClientRegion(QWidget& window, int corner)
        : QObject(&window), window_(window), corner_(corner) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
            set_client_region(window_, corner_);
        // False passes the event on, so the window's own handlers still run.
        return false;
    }

  private:
    QWidget& window_;
    const int corner_;
};

void keep_region(QWidget& window, int corner) {
    window.installEventFilter(new ClientRegion(window, corner));
    // The filter sees later events alone, so the region for the present size is set here.
    set_client_region(window, corner);
}

} // namespace

QRegion client_region(QSize client, int corner) {
    const QRect area(0, 0, client.width() + 1, client.height() + 1);
    if (corner <= 0)
        return QRegion(area);
    QPainterPath outline;
    // The corner is the full width of the ellipse but Qt wants radii: a corner of 20 gives 10.
    outline.addRoundedRect(area, corner / 2.0, corner / 2.0);
    return QRegion(outline.toFillPolygon().toPolygon());
}

void keep_to_client_area(QWidget& window) {
    keep_region(window, 0);
}

void keep_to_rounded_client_area(QWidget& window, int corner) {
    keep_region(window, corner);
}

bool in_drag_band(const platform::MouseMessage& message) {
    // Units 0 to 149 from the top are inside, 150 is not; there is no lower bound.
    return message.ypos < drag_band_height;
}

bool in_resize_corner(int w, int h, int xpos, int ypos) {
    // Both comparisons are strict: for w = 1000 the corner starts at x = 951.
    return xpos > w - 50 && ypos > h - 50;
}

bool drag_by_band(QWidget& window, const platform::MouseMessage& message) {
    if (window.isMaximized() || !in_drag_band(message))
        return false;
    windowmove(&window);
    return true;
}

void drag_or_size(QWidget& window, const platform::MouseMessage& message) {
    if (window.isMaximized())
        return;
    // The result is left unused so that sizing is still tested. With a height of 180, a press at y
    // = 140 is above 150 and below 130, so in the right-hand 50 units it asks for both.
    drag_by_band(window, message);
    const UnitRect client = unit_geometry(window);
    if (in_resize_corner(client.width, client.height, message.xpos, message.ypos))
        windowresize(&window);
}

// The arrow is set again only when the window changed the pointer.
void follow_corner_pointer(QWidget& window, const platform::MouseMessage& message,
                           QString& pointer) {
    const UnitRect client = unit_geometry(window);
    const bool corner = in_resize_corner(client.width, client.height, message.xpos, message.ypos) &&
                        !window.isMaximized();
    // After the pointer leaves the corner, the first move empties the name and sets the arrow;
    // further moves return here and leave the pointer alone.
    if (!corner && pointer.isEmpty())
        return;
    pointer = corner ? QStringLiteral("SizeNWSE!") : QString();
    set_pointer(window, pointer);
}

skinned_window::skinned_window(QWidget* parent) : platform::Window(parent) {
    // lay_out() has no body yet while this constructor runs, so the first layout is left to a
    // later event.
    keep_to_client_area(*this);
}

void skinned_window::toggle_maximised() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void skinned_window::mousedown(const platform::MouseMessage& message) {
    drag_or_size(*this, message);
}

void skinned_window::mousemove(const platform::MouseMessage& message) {
    con_clear_picbutton_movefocus();
    follow_corner_pointer(*this, message, m_pointer);
}

void skinned_window::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The event gives pixels while the band is measured in layout units, hence the conversion.
    const platform::MouseMessage message =
        platform::mouse_message_at(event->position().toPoint(), platform::mouse_flags(*event));
    platform::run_script(objectName() + QStringLiteral(".doubleclicked"), [&] {
        if (in_drag_band(message))
            toggle_maximised();
    });
}

void skinned_window::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(objectName() + QStringLiteral(".resize"), [this] { lay_out(); });
}

void skinned_window::changeEvent(QEvent* event) {
    platform::Window::changeEvent(event);
    // A switch to maximised can bring both a state change and a resize, so lay_out() may run twice
    // and must bear repeating.
    if (event->type() == QEvent::WindowStateChange)
        platform::run_script(objectName() + QStringLiteral(".resize"), [this] { lay_out(); });
}

#include "moc_skinned_window.cpp"
