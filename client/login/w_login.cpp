/*
 * Builds the login window and runs it up to the click that starts the check. The constructor
 * creates the controls and connects their signals; open then colours, places and fills them from
 * the settings and fits the window to its picture. A click on the login button and Enter in the
 * password box both end in cb_1_clicked, which passes the id and password to login. Closing saves
 * the window's place for the next open, but is refused while m_checking is set.
 */
#include "client/login/w_login.h"

#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/skinned_window.h"
#include "client/login/remembered_password.h"
#include "client/options/w_languagelist.h"
#include "platform/core/string_functions.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/units.h"
#include "platform/widgets/window_place.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr long login_background_color = rgb_color(230, 236, 248);

control_picbutton* picture_button(QWidget* parent, const QString& picture, const UnitRect& place) {
    auto* button = skin_picbutton(parent, picture, place);
    button->set_pointer(QStringLiteral("HyperLink!"));
    return button;
}

} // namespace

w_login::w_login() {
    setObjectName(QStringLiteral("w_login"));
    setWindowFlag(Qt::FramelessWindowHint);
    // This size is provisional: open calls fit_to_background, which replaces it with one taken
    // from the picture.
    set_unit_geometry(*this, {0, 0, 1641, 2180});

    // Created from the bottom of the stacking order up.
    p_back = new platform::PictureControl(this);
    p_back->set_unit_geometry({0, 0, 1609, 2088});
    p_back->set_picturename(QStringLiteral(":/login/wloginface.bmp"));
    // Disabled, the picture takes no mouse or key input itself.
    p_back->setEnabled(false);

    const QFont tahoma = interface_font(8);
    const QFont arial(QStringLiteral("Arial"), 8);
    st_1 = new platform::StaticText(this);
    st_1->set_unit_geometry({315, 764, 425, 48});
    st_1->setFont(tahoma);
    st_1->set_text(QStringLiteral("用户ID:"));

    ddlb_1 = new QComboBox(this);
    set_unit_geometry(*ddlb_1, {512, 820, 695, 88});
    ddlb_1->setEditable(true);
    // Without this, Enter in the box would add the typed id to the list, which is meant to show
    // only the local users.
    ddlb_1->setInsertPolicy(QComboBox::NoInsert);
    ddlb_1->setFont(arial);

    st_2 = new platform::StaticText(this);
    st_2->set_unit_geometry({315, 928, 425, 48});
    st_2->setFont(tahoma);
    st_2->set_text(QStringLiteral("密码:"));

    sle_1 = new QLineEdit(this);
    set_unit_geometry(*sle_1, {507, 984, 695, 76});
    sle_1->setEchoMode(QLineEdit::Password);
    sle_1->setFont(arial);

    cbx_2 = new QCheckBox(QStringLiteral("记住密码"), this);
    set_unit_geometry(*cbx_2, {507, 1080, 690, 60});
    cbx_2->setFont(tahoma);
    cbx_2->setFocusPolicy(Qt::NoFocus);

    shl_1 = new QLabel(this);
    set_unit_geometry(*shl_1, {507, 1164, 699, 60});
    shl_1->setFont(tahoma);
    shl_1->setFocusPolicy(Qt::NoFocus);
    shl_1->setCursor(Qt::PointingHandCursor);

    control_button_variables language_button;
    language_button.button_facehadle = QStringLiteral("loginbut");
    language_button.mouse_downx = 16;
    language_button.mouse_downy = 16;
    language_button.mouse_upx = 10;
    language_button.mouse_upy = 12;
    cb_2 = new control_button(this, language_button);
    cb_2->set_unit_geometry({453, 484, 649, 88});
    cb_2->setFocusPolicy(Qt::TabFocus);

    p_min = picture_button(this, QStringLiteral("stdymin"), {1390, 44, 87, 72});
    p_close = picture_button(this, QStringLiteral("stdyclose"), {1477, 44, 87, 72});
    cb_1 = picture_button(this, QStringLiteral("icologin"), {1083, 1232, 229, 156});
    cb_1->set_originalsize(false);

    // Tab goes from the user id to the password and on to the language button.
    setTabOrder(ddlb_1, sle_1);
    setTabOrder(sle_1, cb_2);

    connect(cb_1, &control_picbutton::clicked, this, &w_login::cb_1_clicked);
    connect(sle_1, &QLineEdit::returnPressed, this, [this] {
        platform::run_script(QStringLiteral("w_login.sle_1.keydown"), [this] { cb_1_clicked(); });
    });
    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
    connect(cb_2, &control_button::mouseup, this,
            [this] { w_languagelist::open_with_parent(this); });
    // The clicked signal comes only from the user, so setChecked in open does not write the
    // setting back; toggled would.
    connect(cbx_2, &QCheckBox::clicked, this, [](bool checked) {
        setsysinivalue(QStringLiteral("SYSTEM"), QStringLiteral("MEMORYPASS"),
                       checked ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // The address is read at the time of the click, since open sets it only after this connection
    // is made.
    connect(shl_1, &QLabel::linkActivated, this, [this] { open_web_address(m_newuseraddress); });
    keep_to_client_area(*this);
}

void w_login::open() {
    interfacechanged();
    m_newuseraddress = g_webhttpaddr;
    const long x = to_long(getsysinivalue(QStringLiteral("WLOGIN"), QStringLiteral("W_X")));
    const long y = to_long(getsysinivalue(QStringLiteral("WLOGIN"), QStringLiteral("W_Y")));
    // A coordinate of zero or less counts as no saved place: a window closed at x = -5 and y = 40
    // opens centred next time.
    const bool kept_place = x > 0 && y > 0;
    if (kept_place)
        set_unit_position(*this, int(x), int(y));
    else
        setwin_center(this);
    languagechanged();
    const QString lastuser = getsysinivalue(QStringLiteral("SYSTEM"), QStringLiteral("LUSER"));
    // The list has to be filled before the id is set, because clearing and filling the box also
    // changes its edit text.
    list_local_users();
    ddlb_1->setEditText(lastuser);
    // More than a read: a password left in the settings may move to the secret store here.
    sle_1->setText(remembered_password(lastuser));
    cbx_2->setChecked(getsysinivalue(QStringLiteral("SYSTEM"), QStringLiteral("MEMORYPASS")) ==
                      u"1");
    fit_to_background();
    // Once sized: a place saved on a larger or another screen comes onto this one.
    if (kept_place)
        platform::keep_within_reach(*this);
}

void w_login::languagechanged() {
    st_1->set_text(getlanguagevalue("WLOGIN", "stUserid"));
    st_2->set_text(getlanguagevalue("WLOGIN", "stPassword"));
    cbx_2->setText(getlanguagevalue("WLOGIN", "stMemorypass"));
    // The "#" target is not opened; the anchor only makes the label emit linkActivated. Escaping
    // keeps a "<" or "&" in the translated text from being read as markup.
    shl_1->setText(QStringLiteral("<a href=\"#\">%1</a>")
                       .arg(getlanguagevalue("WLOGIN", "stReguser").toHtmlEscaped()));
    cb_1->setToolTip(getlanguagevalue("WLOGIN", "stLogin"));
    cb_2->settext(getlanguagevalue("WLOGIN", "stchangelanguage"));
    setWindowTitle(getlanguagevalue("WLOGIN", "Login_Title"));
    p_close->setToolTip(getlanguagevalue("WINDOW", "pbtClose"));
    p_min->setToolTip(getlanguagevalue("WINDOW", "pbtMin"));
}

// Each control has its own background, so a new colour must be set on the window and on all four
// controls here.
void w_login::interfacechanged() {
    set_background_color(*this, login_background_color);
    st_1->set_backcolor(login_background_color);
    st_2->set_backcolor(login_background_color);
    set_background_color(*cbx_2, login_background_color);
    set_background_color(*shl_1, login_background_color);
}

// Every folder of the users folder is a local user; files are not. The list
// is sorted without regard to case, as a sorted list box keeps it.
void w_login::list_local_users() {
    const QStringList users =
        QDir(getworkpath(QStringLiteral("users")))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Emptying the box first keeps a repeated call from listing the users twice.
    ddlb_1->clear();
    ddlb_1->addItems(users);
}

void w_login::fit_to_background() {
    // Asks the reader for the picture's dimensions instead of loading the whole image.
    const QSize pixels = QImageReader(p_back->picturename()).size();
    const QSize picture(pixels_to_units(pixels.width(), horizontal_pixels_to_units),
                        pixels_to_units(pixels.height(), vertical_pixels_to_units));
    // The gap between the frame's corner and the client area's corner is the border's thickness.
    // The left one is counted twice, for both sides. Where the frameless window has no border,
    // both gaps are 0, and the size is the picture's width by its height plus 15 units.
    const int left =
        pixels_to_units(geometry().x() - frameGeometry().x(), horizontal_pixels_to_units);
    const int top = pixels_to_units(geometry().y() - frameGeometry().y(), vertical_pixels_to_units);
    const UnitRect place = unit_geometry(*this);
    set_unit_geometry(*this,
                      {place.x, place.y, picture.width() + 2 * left, picture.height() + top + 15});
}

bool w_login::closequery() {
    // enter_main_window resets the flag before it calls close; otherwise the close that ends a
    // successful login would be refused here too.
    if (m_checking)
        return false;
    const UnitRect position = unit_geometry(*this);
    setsysinivalue(QStringLiteral("WLOGIN"), QStringLiteral("W_X"), to_string(position.x));
    setsysinivalue(QStringLiteral("WLOGIN"), QStringLiteral("W_Y"), to_string(position.y));
    return true;
}

void w_login::cb_1_clicked() {
    // The password box takes the window's background colour while the check runs. Results 1 and 2
    // leave it so, as the login window is then closing; -1, -2 and -3 turn it white again for
    // another try.
    QPalette palette = sle_1->palette();
    palette.setColor(QPalette::Base, runtime_color(login_background_color));
    sle_1->setPalette(palette);
    if (login(ddlb_1->currentText(), sle_1->text()) <= 0) {
        palette.setColor(QPalette::Base, Qt::white);
        sle_1->setPalette(palette);
    }
}

void w_login::mousedown(const platform::MouseMessage& message) {
    drag_by_band(*this, message);
}

void w_login::mousemove(const platform::MouseMessage&) {
    // Both calls are needed: the language button is a control_button, while login, close and
    // minimise are control_picbuttons.
    con_clear_button_movefocus();
    con_clear_picbutton_movefocus();
}

#include "moc_w_login.cpp"
