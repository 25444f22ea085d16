/*
 * Lays out, places and paints the notice window for one download. Opening it raises the shared
 * count `msg_count`, puts the window in the corner and moves it aside if it would cover the main
 * program's window; closing lowers the count again. The caller then fills it with setstate() and
 * setrun(), and may do so again while it is open. Sizes are kept in units and turned into pixels
 * for the screen, while clear_of() works in pixels.
 */
#include "download/ferlask/w_hint.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/downloader_messages.h"
#include "download/ferlask/ferlask_globals.h"
#include "download/ferlask/window_front.h"
#include "platform/core/runtime_error.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/text_box.h"
#include "platform/widgets/units.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor light(255, 251, 240);
// In units. The message field lies inside the inner frame: 41 to 864 within 27 to 877 across, and
// 100 to 372 within 88 to 384 down.
constexpr UnitRect window_size{0, 0, 905, 400};
constexpr UnitRect inner_frame{27, 88, 850, 296}; // r_2
constexpr UnitRect message_field{41, 100, 823, 272};
constexpr UnitRect link_place{37, 324, 832, 52};
constexpr int frame_units = 4;

// Labels paint with Window and WindowText, text boxes with Base and Text; setting both pairs lets
// one function serve both.
void set_colours(QWidget& widget, const QColor& back, const QColor& text) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, back);
    colours.setColor(QPalette::Base, back);
    colours.setColor(QPalette::WindowText, text);
    colours.setColor(QPalette::Text, text);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

// The title and the counter let clicks through to the window, which closes.
QLabel* passive_label(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    set_colours(*label, light, QApplication::palette().color(QPalette::WindowText));
    return label;
}

// The fixed title keeps its place; where the desktop's stand-in for Arial is
// wider, the font gets smaller rather than the title cut short.
void fit_to_width(QLabel& label) {
    // Goes down in half points and stops at 6 even if the text is still too wide: from 8 points
    // that is four steps at most. The label needs its final geometry first, as its width is the
    // measure.
    QFont font = label.font();
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font).horizontalAdvance(label.text()) > label.contentsRect().width()) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label.setFont(font);
}

// Converts both edges and takes the difference, so that rectangles that share an edge in units
// share it in pixels too.
QRect pixel_rect(const UnitRect& rect) {
    const int x = units_to_pixels(rect.x, horizontal_units_to_pixels);
    const int y = units_to_pixels(rect.y, vertical_units_to_pixels);
    return QRect(x, y, units_to_pixels(rect.x + rect.width, horizontal_units_to_pixels) - x,
                 units_to_pixels(rect.y + rect.height, vertical_units_to_pixels) - y);
}

// The main program's main window on the screen; empty when it gives none.
QRect main_window_place() {
    if (li_hand == 0)
        return {};
    // The answer carries the whole place packed in one number; 0 means that no place was given.
    const long packed = send_message(li_hand, downloader_notification, downloader_main_place, 0);
    if (packed == 0)
        return {};
    const UnpackedPlace place = unpacked_place(packed);
    return {place.x, place.y, place.width, place.height};
}

} // namespace

// The corner place where it leaves `main` free, else left of `main`, else
// above it; the corner where neither fits on the screen.
QPoint clear_of(const QRect& hint, const QRect& main) {
    // For a 200 by 100 hint at (800, 600): a main window at (700, 100) that reaches under it sends
    // it left to (500, 600). One at (100, 500) leaves no room on the left, as 100 - 200 is below
    // 0, so the hint goes up to (800, 400).
    if (main.isEmpty() || !main.intersects(hint))
        return hint.topLeft();
    if (main.left() - hint.width() >= 0)
        return {main.left() - hint.width(), hint.top()};
    if (main.top() - hint.height() >= 0)
        return {hint.left(), main.top() - hint.height()};
    return hint.topLeft();
}

int w_hint::msg_count = 0;

w_hint::w_hint(QWidget* parent)
    : platform::Window(parent), st_3(passive_label(QStringLiteral("(-)"), interface_font(8), this)),
      shl_1(new QLabel(this)), st_1(new platform::TextBox(QStringLiteral("none"), this)),
      st_2(passive_label(QStringLiteral("Morivanta Download Message!"),
                         QFont(QStringLiteral("Arial"), 8), this)) {
    setObjectName(QStringLiteral("w_hint"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    set_unit_geometry(*this, window_size);
    set_colours(*this, light, QApplication::palette().color(QPalette::WindowText));

    set_unit_geometry(*st_2, {32, 24, 727, 52});
    fit_to_width(*st_2);
    set_unit_geometry(*st_3, {768, 20, 128, 56});
    st_3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    st_1->setReadOnly(true);
    st_1->setFrameShape(QFrame::NoFrame);
    st_1->setFont(interface_font(8));
    st_1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    set_colours(*st_1, light, QApplication::palette().color(QPalette::WindowText));
    set_unit_geometry(*st_1, message_field);

    QFont link_font = interface_font(8);
    link_font.setUnderline(true);
    shl_1->setFont(link_font);
    shl_1->setText(QStringLiteral("点击运行"));
    shl_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shl_1->setCursor(Qt::PointingHandCursor);
    set_colours(*shl_1, Qt::white, QColor(0, 0, 255));
    set_unit_geometry(*shl_1, link_place);
    shl_1->hide();
    // QLabel has no signal for a plain click, so eventFilter() watches for the mouse release.
    shl_1->installEventFilter(this);
}

// The number shown is fixed here and does not fall when other hints close.
void w_hint::open() {
    ++msg_count;
    st_3->setText(QStringLiteral("(%1)").arg(msg_count));
    // The corner comes first, because clear_of() starts from the pixel position this sets. With
    // `w` 4000 and `cury` 3000 the hint's top left is at 3095, 2600 in units.
    set_unit_position(*this, int(w) - window_size.width, int(cury) - window_size.height);
    move(clear_of(QRect(pos(), size()), main_window_place()));
    setwindowfront(*this, true);
}

// The close is never refused, so the count lowered here matches a window that does go.
bool w_hint::closequery() {
    --msg_count;
    return true;
}

int w_hint::setstate(const QString& t5) {
    st_1->setPlainText(t5);
    return 1;
}

int w_hint::setrun(const QString& filepath) {
    // Stored before the check, so an empty path also clears what run_file() returns.
    m_runfile = filepath;
    if (filepath.isEmpty()) {
        shl_1->hide();
        set_unit_geometry(*st_1, message_field);
        return 1;
    }
    shl_1->setText(getlanguagevalue("WDOWNMAIN", "stActionRun"));
    // The link ends 2 units above the inner frame's bottom: 88 + 296 - 52 - 2 = 330. The message
    // field then shrinks from 272 to 330 - 100 = 230 units, so the two don't overlap.
    const int link_y = inner_frame.y + inner_frame.height - link_place.height - 2;
    set_unit_geometry(*shl_1, {link_place.x, link_y, link_place.width, link_place.height});
    set_unit_geometry(
        *st_1, {message_field.x, message_field.y, message_field.width, link_y - message_field.y});
    shl_1->show();
    return 1;
}

// Only its folder is opened: the file came from the network, and what the
// desktop would do with it (a launcher, a script) is not for us to start.
void w_hint::shl_1_clicked() {
    show_in_folder(m_runfile);
}

bool w_hint::eventFilter(QObject* watched, QEvent* event) {
    // The release of any mouse button counts as a click.
    if (watched == shl_1 && event->type() == QEvent::MouseButtonRelease)
        platform::run_script("w_hint.shl_1.clicked", [this] { shl_1_clicked(); });
    return platform::Window::eventFilter(watched, event);
}

void w_hint::mouseup(const platform::MouseMessage&) {
    close();
}

void w_hint::paintEvent(QPaintEvent* event) {
    platform::Window::paintEvent(event);
    QPainter painter(this);
    const int pen = units_to_pixels(frame_units, vertical_units_to_pixels);
    painter.setPen(QPen(QColor(0, 128, 128), pen));
    painter.setBrush(light);
    // The pen is centred on the outline, so the rectangle shrinks by half its width to keep the
    // frame inside the window. A pen of 3 takes 1 off the left and top and 2 off the right and
    // bottom, as drawRect reaches one pixel further there.
    painter.drawRect(rect().adjusted(pen / 2, pen / 2, -(pen + 1) / 2, -(pen + 1) / 2));
    painter.setPen(QPen(QColor(192, 192, 192), pen));
    painter.setBrush(QApplication::palette().color(QPalette::Base));
    painter.drawRect(pixel_rect(inner_frame));
}

#include "moc_w_hint.cpp"
