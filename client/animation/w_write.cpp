/*
 * Builds the pad's controls, lays them out for the window's size and carries the pen between the
 * user's settings file and the board. open() reads width and colour and sets the board and the
 * list from them; after that the colour button and the list change the pen through the board's
 * setters. The board's p_size and p_color are the values that count: closequery() writes those
 * back, not the list's text.
 */
#include "client/animation/w_write.h"

#include "client/animation/control_writeboard.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/skinned_window.h"
#include "platform/core/string_functions.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/runtime_color.h"

#include <QComboBox>
#include <cstdint>

namespace {

constexpr char pen_section[] = "USERINFO";
constexpr char size_key[] = "WRITE_LINESIZE";
constexpr char color_key[] = "WRITE_COLOR";

control_picbutton* picture_button(QWidget* parent, const QString& picture, const UnitRect& place) {
    auto* button = skin_picbutton(parent, picture, place);
    button->set_originalsize(false);
    button->setObjectName(picture);
    return button;
}

QComboBox* width_list(QWidget* parent) {
    auto* list = new QComboBox(parent);
    set_unit_geometry(*list, {485, 180, 1065, 88});
    // The skin's pen picture stands for every item.
    const QIcon pencil(getinterfacefile(QStringLiteral("pbtstdywrite_Up.bmp")));
    // Plain numbers, since ddplb_1_selectionchanged() turns the item's text into the width.
    for (const char* width : {"5", "10", "15", "20", "25"})
        list->addItem(pencil, QString::fromLatin1(width));
    list->setIconSize({16, 16});
    QFont font(QStringLiteral("SimSun"), 9);
    list->setFont(font);
    return list;
}

QString pen_file() {
    return getcuruserfileaddr(g_userfiilename);
}

} // namespace

// At 1614 x 1488 the close button starts at x 1477 and the board is 1514 wide and 1036 high.
write_layout lay_out_write_pad(int w, int h) {
    const int board_x = 50;
    const int board_y = 352;
    return {.p_close = {w - 87 - 50, 32, 87, 72},
            .uo_1 = {board_x, board_y, w - 2 * board_x, h - board_y - 100},
            .uo_2 = {0, 0, w, h}};
}

long write_custom_color(long pen_color) {
    // The low byte is red: a pen of 263 (red 7, green 1) gives 7 + 200 * 256 = 51207.
    return rgb_color(static_cast<int>(pen_color & 0xFF), 200, 0);
}

// Members are created in the header's order and Qt stacks later siblings on top, so the frame uo_2
// must come first or it would lie over the rest.
w_write::w_write()
    : uo_2(new control_interface(this, QStringLiteral("wpalete"))),
      uo_1(new control_writeboard(this)), ddplb_1(width_list(this)),
      pb_1(picture_button(this, QStringLiteral("hzsxysbut"), {41, 164, 206, 124})),
      pb_2(picture_button(this, QStringLiteral("hzsxqcbut"), {256, 164, 206, 124})),
      p_close(picture_button(this, QStringLiteral("stdyclose"), {1463, 32, 87, 72})) {
    setObjectName(QStringLiteral("w_write"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    uo_2->setObjectName(QStringLiteral("uo_2"));
    uo_1->setObjectName(QStringLiteral("uo_1"));
    uo_1->set_unit_geometry({50, 352, 1495, 1036});
    uo_1->set_backcolor(rgb_color(255, 255, 255));
    ddplb_1->setObjectName(QStringLiteral("ddplb_1"));
    p_close->set_pointer(QStringLiteral("HyperLink!"));
    p_close->m_soundfiletitle.clear();
    // Set after the children exist, because resizeEvent() places three of them.
    set_unit_geometry(*this, {0, 0, 1614, 1488});

    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(pb_1, &control_picbutton::clicked, this, &w_write::pb_1_clicked);
    connect(pb_2, &control_picbutton::clicked, uo_1, &control_writeboard::clear);
    // activated comes only from a user's choice, so the setCurrentIndex calls in open() and
    // show_width() do not change the pen.
    connect(ddplb_1, &QComboBox::activated, this, [this] {
        platform::run_script(QStringLiteral("w_write.ddplb_1.selectionchanged"),
                             [this] { ddplb_1_selectionchanged(); });
    });
    keep_to_client_area(*this);
}

// A stored width that is no positive number leaves the board's own pen, and
// the stored colour with it.
void w_write::open() {
    const QString file = pen_file();
    const long linesize = to_long(getinivalue(file, pen_section, size_key));
    const long linecolor = to_long(getinivalue(file, pen_section, color_key));
    if (linesize <= 0) {
        ddplb_1->setCurrentIndex(0);
    } else {
        // Each setter keeps the other's value, so the two calls together replace the whole pen.
        uo_1->setlinecolor(static_cast<unsigned long>(linecolor));
        uo_1->setlinesize(static_cast<int16_t>(linesize));
        show_width(linesize);
    }
    platform::center_on_screen(*this);
    interfacechanged();
    languagechanged();
}

// A width that is none of the list's items shows as the list's text alone.
void w_write::show_width(long linesize) {
    const QString text = to_string(linesize);
    ddplb_1->setPlaceholderText(text);
    // findText gives -1 for a width such as 12, which deselects the list and lets the placeholder
    // text show; 15 finds index 2.
    ddplb_1->setCurrentIndex(ddplb_1->findText(text));
}

void w_write::languagechanged() {
    pb_1->setToolTip(getlanguagevalue("WWRITE", "cb_color"));
    pb_2->setToolTip(getlanguagevalue("WWRITE", "cb_clear"));
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
}

void w_write::interfacechanged() {
    uo_2->interfacechanged();
    uo_1->set_pointer(getinterfacefile(QStringLiteral("pen.cur")));
}

// The result is always true: the pen is saved here, but the pad never refuses to close.
bool w_write::closequery() {
    const QString file = pen_file();
    setinivalue(file, pen_section, size_key, to_string(uo_1->p_size));
    setinivalue(file, pen_section, color_key, to_string(uo_1->p_color));
    return true;
}

void w_write::pb_1_clicked() {
    // A copy for the dialog to change; after a cancel it still holds the old colour, and setting
    // that again changes nothing.
    long color = uo_1->p_color;
    std::vector<long> custom{write_custom_color(color), 8344736};
    choose_color_dialog(this, color, custom);
    uo_1->setlinecolor(static_cast<unsigned long>(color));
}

void w_write::ddplb_1_selectionchanged() {
    uo_1->setlinesize(static_cast<int16_t>(to_long(ddplb_1->currentText())));
}

void w_write::mousedown(const platform::MouseMessage& message) {
    drag_by_band(*this, message);
}

void w_write::mousemove(const platform::MouseMessage&) {
    con_clear_picbutton_movefocus();
}

void w_write::resizeEvent(QResizeEvent* event) {
    platform::Window::resizeEvent(event);
    platform::run_script(QStringLiteral("w_write.resize"), [this] {
        const UnitRect client = unit_geometry(*this);
        // Replaces the constructor's places: the board, made 1495 wide, becomes 1514 wide in a
        // client area of 1614.
        const write_layout l = lay_out_write_pad(client.width, client.height);
        p_close->set_unit_geometry(l.p_close);
        uo_2->set_unit_geometry(l.uo_2);
        uo_1->set_unit_geometry(l.uo_1);
    });
}

#include "moc_w_write.cpp"
