/*
 * Builds the row of page tabs over a background picture and turns a released tab into the
 * pagechosen signal with that tab's page name. It does not switch pages or hold the tab itself:
 * whoever handles the signal calls setbuttonstate for that. Skin and language changes come in
 * through their own methods, and a resize moves only the home page button and the background.
 */
#include "client/mainwin/control_maintools.h"

#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/control_picdownbutton.h"
#include "client/homepage/wv_homepage.h"
#include "client/users/local_users.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/window.h"

control_maintools::control_maintools(QWidget* parent)
    : platform::Control(parent), p_1(new platform::PictureControl(this)),
      p_2(tab(QStringLiteral("mtabbdzy"), 0, QStringLiteral("locallessons"))),
      p_3(tab(QStringLiteral("mtabgjx"), 174, QStringLiteral("toolsbox"))),
      p_4(tab(QStringLiteral("mtabjpzy"), 347, QStringLiteral("resdown"))),
      p_6(tab(QStringLiteral("mtabzyxz"), 521, QStringLiteral("sutrares"))),
      p_bbs(new control_picbutton(this, {.m_buttonpic = QStringLiteral("icobbs"),
                                         .m_picfileex = QStringLiteral(".bmp"),
                                         .m_ismovefocus = true})) {
    setObjectName(QStringLiteral("control_maintools"));
    p_1->set_unit_geometry({0, 0, 1513, 156});
    p_1->setEnabled(false);
    p_bbs->set_unit_geometry({745, 8, 622, 128});
    connect(p_bbs, &control_picbutton::clicked, this, [] { window_open<wv_homepage>(); });
    set_unit_size(1600, 140);
    // Has to follow the creation of the children, as of_resize reads the last tab and the home
    // page button. Hiding them offline comes afterwards and leaves their geometry usable.
    interfacechanged();
    of_resize();
    if (!getonlinestate()) {
        p_4->hide();
        p_bbs->hide();
        p_6->hide();
    }
}

// Runs in the constructor's initialiser list, so it must not use the member pointers, which may
// not be set yet. The page name is captured by value because the connection outlives the call.
control_picdownbutton* control_maintools::tab(const QString& picture, int x, const QString& page) {
    auto* button = new control_picdownbutton(this, {.m_pichandle = picture});
    button->set_unit_geometry({x, 0, 187, 144});
    button->set_originalsize(false);
    connect(button, &control_picdownbutton::mouseup, this, [this, page] { emit pagechosen(page); });
    return button;
}

// The home page button sits at the right edge, unless the bar is too narrow
// for it beside the last tab.
void control_maintools::of_resize() {
    p_1->set_unit_size(unit_width(), unit_height());
    const int tabs_end = p_6->unit_x() + p_6->unit_width();
    const int flush_right = unit_width() - p_bbs->unit_width();
    // The last tab ends at 521 + 187 = 708. In a bar of 1600 units the button goes to 1600 - 622 =
    // 978; in one of 1300 it would start at 678, over the tab, so it goes to 718 and runs past the
    // bar's right edge.
    p_bbs->set_unit_position(tabs_end < flush_right ? flush_right : tabs_end + 10, p_bbs->unit_y());
}

int control_maintools::setbuttonstate(const QString& strbutton) {
    const QString page = strbutton.toLower();
    if (page == u"locallessons")
        p_2->setstate(QStringLiteral("action"));
    else if (page == u"toolsbox")
        p_3->setstate(QStringLiteral("action"));
    else if (page == u"resdown")
        p_4->setstate(QStringLiteral("action"));
    return 1;
}

// The constructor does not call this, so the tabs get their tips when the owner first does.
void control_maintools::languagechanged() {
    p_2->setToolTip(getlanguagevalue("WMAIN", "tabLocallesson"));
    p_4->setToolTip(getlanguagevalue("WMAIN", "tabDownLesson"));
    p_3->setToolTip(getlanguagevalue("WMAIN", "tabToolbox"));
    p_6->setToolTip(getlanguagevalue("WMAIN", "tabVouchRes"));
}

void control_maintools::interfacechanged() {
    p_1->set_picturename(getinterfacefile(QStringLiteral("mainbottom.bmp")));
}

// A move that reaches the bar itself is not over a picture button, so the shared hover is dropped.
void control_maintools::mouse_move_message(const platform::MouseMessage&) {
    con_clear_picbutton_movefocus();
}

#include "moc_control_maintools.cpp"
