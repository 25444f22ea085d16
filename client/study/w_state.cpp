/*
 * Shows a small frameless notice. The constructor fixes its size and the label's place, open()
 * recolours both from the current skin and centres the window, and paintEvent() draws the border
 * in the WindowText colour that set_colours() left in the palette.
 */
#include "client/study/w_state.h"

#include "client/app/globals.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/units.h"

#include <QLabel>
#include <QPainter>

namespace {

// The plain border is drawn by the window itself, so that it shows with any
// window manager or none; the text lies inside it.
constexpr int border_width = 1;

void set_colours(QWidget& widget, const QColor& back, const QColor& text) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::WindowText, text);
    widget.setPalette(colours);
    // A child label paints no background of its own by default, so its Window colour would not
    // show without this.
    widget.setAutoFillBackground(true);
}

} // namespace

w_state::w_state(QWidget* parent)
    : platform::Window(parent), st_1(new QLabel(QStringLiteral("Lesson loading..."), this)) {
    setObjectName(QStringLiteral("w_state"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    set_unit_geometry(*this, {0, 0, 846, 148});
    set_colours(*this, Qt::white, Qt::black);
    st_1->setFont(QFont(QStringLiteral("Arial"), 10));
    st_1->setAlignment(Qt::AlignCenter);
    set_colours(*st_1, Qt::black, Qt::white);
    set_unit_geometry(*st_1, {0, 32, 832, 80});
    // The label starts at x 0 and is opaque, so unmoved it would hide the left border.
    st_1->move(st_1->pos() + QPoint(border_width, border_width));
}

void w_state::open() {
    const QColor skin = runtime_color(g_interfacebackcolor);
    set_colours(*this, skin, Qt::black);
    set_colours(*st_1, skin, Qt::white);
    platform::center_on_screen(*this);
}

void w_state::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), border_width));
    // A one pixel pen draws the right and bottom lines at x + width and y + height, which lie
    // outside the widget; a width of 200 must end at 199.
    painter.drawRect(rect().adjusted(0, 0, -border_width, -border_width));
}

#include "moc_w_state.cpp"
