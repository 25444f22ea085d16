/*
 * Paints a strip in layers: the base class draws the fill, paintEvent adds the outline, and the
 * child text lies on top. The fill and the text's background change together, while the outline
 * colour waits in m_barcolor for the next paint.
 */
#include "client/mainwin/control_mainstatebar.h"

#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"

#include <QPainter>

namespace {

constexpr long white = rgb_color(255, 255, 255);
constexpr long light_blue = rgb_color(166, 202, 240);

} // namespace

control_mainstatebar::control_mainstatebar(QWidget* parent)
    : platform::Control(parent), st_1(new platform::StaticText(this)), m_barcolor(light_blue) {
    setObjectName(QStringLiteral("control_mainstatebar"));
    set_backcolor(window_background_color);
    st_1->set_unit_geometry({14, 16, 914, 76});
    st_1->setFont(QFont(QStringLiteral("Arial"), 9));
    st_1->set_textcolor(white);
    st_1->set_backcolor(white);
    st_1->setEnabled(false);
    set_unit_size(1266, 108);
}

int control_mainstatebar::setbackcolor(long bgcolor) {
    st_1->set_backcolor(bgcolor);
    set_backcolor(bgcolor);
    return 1;
}

int control_mainstatebar::setbarcolor(long mcolor) {
    m_barcolor = mcolor;
    update();
    return 1;
}

void control_mainstatebar::size_message() {
    // At 1266 units the text becomes 1216 wide; starting at 14, it leaves 36 free on the right.
    st_1->set_unit_size(unit_width() - 50, st_1->unit_height());
}

// The bar's own fill and the rectangle's outline over the whole bar.
void control_mainstatebar::paintEvent(QPaintEvent* event) {
    platform::Control::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(runtime_color(m_barcolor), 1));
    // A one-pixel pen reaches one pixel past the rectangle's size, so without the -1 the right and
    // bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

#include "moc_control_mainstatebar.cpp"
