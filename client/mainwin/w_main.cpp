/*
 * Builds the main window, opens and closes it, and passes its messages on. The constructor creates
 * and places the children and connects their signals; open() then restores the saved place, fills
 * the pages and creates the menu, the tray icon and the downloader's link. A message port receives
 * what the downloader and the tray icon report and hands it to ue_message() or iconnotification().
 * closequery() undoes open(): it saves the place, drops tray icon and menu, and tells the
 * downloader to quit. logout() takes the same way out, but opens the login window first.
 */
#include "client/mainwin/w_main.h"

#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/uo_title.h"
#include "client/library/control_locallessons.h"
#include "client/library/pop_menu.h"
#include "client/mainwin/control_mainstatebar.h"
#include "client/mainwin/control_maintools.h"
#include "client/mainwin/control_mainwebpage.h"
#include "client/mainwin/control_toolsbox.h"
#include "client/mainwin/downloader_link.h"
#include "client/mainwin/main_layout.h"
#include "client/mainwin/service_pages.h"
#include "client/mainwin/wm_main.h"
#include "client/study/w_study.h"
#include "client/tray/xu_icontray.h"
#include "client/users/local_users.h"
#include "platform/core/string_functions.h"
#include "platform/core/timing.h"
#include "platform/web/web_engine_start.h"
#include "platform/widgets/interface_font.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/window_place.h"

#include <QAction>

namespace {

// The hand pointer marks the minimise, maximise and close buttons; the menu button is made without
// it.
control_picbutton* frame_button(QWidget* parent, const QString& picture, const UnitRect& place,
                                bool hand) {
    auto* button = skin_picbutton(parent, picture, place);
    if (hand)
        button->set_pointer(QStringLiteral("HyperLink!"));
    return button;
}

control_mainwebpage* page(QWidget* parent, const UnitRect& place) {
    auto* web = new control_mainwebpage(parent);
    web->set_unit_geometry(place);
    return web;
}

// Returns a reference, so that set_login_opener() assigns to the very object logout() later calls.
std::function<QWidget*()>& login_opener() {
    // Never destroyed: the main window may still ask as the program ends.
    static auto& opener = *new std::function<QWidget*()>;
    return opener;
}

// restore_geometry() and save_geometry() must use the same section and the same four keys, or a
// saved place is not found again.
constexpr char user_section[] = "USERINFO";

} // namespace

// Replaces an opener set earlier. With an empty one logout() still closes the main window, but no
// login window comes up.
void set_login_opener(std::function<QWidget*()> opener) {
    login_opener() = std::move(opener);
}

w_main::w_main()
    : uo_face(new control_interface(this, QStringLiteral("wmainface"))),
      uo_lessonlist(new control_locallessons(this)), uo_log(new uo_title(this)),
      p_min(frame_button(this, QStringLiteral("stdymin"), designed_main_layout().p_min, true)),
      p_max(frame_button(this, QStringLiteral("stdymax"), designed_main_layout().p_max, true)),
      p_close(
          frame_button(this, QStringLiteral("stdyclose"), designed_main_layout().p_close, true)),
      uo_tab(new control_maintools(this)),
      p_menu(frame_button(this, QStringLiteral("menu"), designed_main_layout().p_menu, false)),
      uo_toolsbox(new control_toolsbox(this)), uo_resdown(page(this, designed_main_layout().page)),
      uo_sutrares(page(this, designed_main_layout().page)),
      uo_statebar(new control_mainstatebar(this)), st_btmtxt(new platform::StaticText(this)),
      timing_downloader(new platform::Timing(this)),
      m_port(new platform::WindowPort(
          this, [this](unsigned message, std::uintptr_t wparam, std::intptr_t lparam) -> long {
              // The value returned here is the answer a sender waits for: downloader_main_place,
              // for instance, gets the packed place this way. Other message numbers are answered
              // with 0.
              if (message == downloader_notification)
                  return ue_message(wparam, lparam);
              if (message == wm_user)
                  return iconnotification(wparam, lparam);
              return 0;
          })) {
    setObjectName(QStringLiteral("w_main"));
    setWindowFlag(Qt::FramelessWindowHint);
    // The skin's light ground between the frame and the pages.
    uo_face->set_backcolor(rgb_color(230, 236, 248));
    // The lesson list, the tools box and both service pages get the same rectangle, designed.page.
    // They lie on top of each other, so only one of them should be visible at a time.
    const main_layout designed = designed_main_layout();
    uo_lessonlist->set_unit_geometry(designed.page);
    uo_toolsbox->set_unit_geometry(designed.page);
    uo_log->set_unit_geometry(designed.uo_log);
    uo_log->setEnabled(false);
    uo_log->hide();
    uo_tab->set_unit_geometry(designed.uo_tab);
    uo_statebar->set_unit_geometry(designed.uo_statebar);
    st_btmtxt->set_unit_geometry(designed.st_btmtxt);
    st_btmtxt->setEnabled(false);
    st_btmtxt->setFont(interface_font(8));
    st_btmtxt->set_textcolor(rgb_color(255, 255, 255));
    st_btmtxt->set_text(
        QStringLiteral("  Morivanta 1.0 - learning Chinese, one lesson at a time."));

    connect(p_close, &control_picbutton::clicked, this, &QWidget::close);
    connect(p_max, &control_picbutton::clicked, this, &w_main::toggle_maximised);
    connect(p_min, &control_picbutton::clicked, this, &QWidget::showMinimized);
    connect(p_menu, &control_picbutton::clicked, this, &w_main::p_menu_clicked);
    connect(uo_tab, &control_maintools::pagechosen, this, &w_main::showpage);
    const pop_menu& lesson_menu = *uo_lessonlist->mpopmenu;
    connect(lesson_menu.m_lessonsproperty, &QAction::triggered, this,
            &w_main::viewcurrent_itemproperty);
    // Opening and downloading a lesson run the same slot, as do the two delete actions below;
    // opencurrent_item() is not told which action was chosen.
    for (QAction* open : {lesson_menu.m_openlesson, lesson_menu.m_download})
        connect(open, &QAction::triggered, this, &w_main::opencurrent_item);
    for (QAction* remove : {lesson_menu.m_deleteites, lesson_menu.m_deleteitem})
        connect(remove, &QAction::triggered, this, &w_main::deletecurrent_item);
    connect(timing_downloader, &platform::Timing::timer, this, &w_main::watch_downloader);
    // The designed size, which stands until restore_geometry() finds a saved one.
    set_unit_geometry(*this, {0, 0, 1774, 2396});
}

// The port's handle, not the native window's: messages for the window must be addressed to it to
// reach the port's function.
WindowHandle w_main::handle() const {
    return m_port->handle();
}

void w_main::open() {
    restore_geometry();
    interfacechanged();
    showpage(QStringLiteral("locallessons"));
    initializtion_locallessons();
    initializtion_smalltools();
    mpopmenu = new wm_main(this);
    tray_icon = new xu_icontray(wm_user, this);
    // With wm_user as its message and this handle as its target, the icon's mouse events arrive at
    // iconnotification().
    tray_icon->add_icon(g_currentdir + QStringLiteral("open.ico"), QStringLiteral("Morivanta. "),
                        handle());
    // A missing downloader program is reported in a message box, and opening then goes on.
    startdownmodel();
    languagechanged();
    open_service_pages();
    // Offline no service page starts the engine, and the first lesson page
    // would start it while the learner waits for the study window.
    platform::start_web_engine_once_shown(*this);
    setstate(QString());
}

// A saved size of 0 or less in either direction is no size: the window then
// keeps its designed size at the right of the screen. A place saved on a
// larger or another screen is brought onto this one.
void w_main::restore_geometry() {
    const QString file = getcuruserfileaddr(g_userfiilename);
    const auto saved = [&](const char* key) {
        return std::int32_t(to_long(getinivalue(file, user_section, QString::fromLatin1(key))));
    };
    const std::int32_t width = saved("W_Width");
    const std::int32_t height = saved("W_Height");
    // Only the size is tested, as 0 or a negative number is a valid position. A saved 1774 by 0
    // counts as no size, and its X and Y are then not even read.
    if (width > 0 && height > 0) {
        set_unit_geometry(*this, {saved("W_X"), saved("W_Y"), width, height});
        // Needs the saved place set first, as it corrects the place the window has now.
        platform::keep_within_reach(*this);
    } else
        setwin_center(this);
}

// A maximised window is saved with its normal place and size.
void w_main::save_geometry() {
    UnitRect place = unit_geometry(*this);
    if (isMaximized()) {
        // While maximised, the geometry read above is that of the maximised window, so it is
        // replaced by the normal one. Qt gives that in pixels, and each axis has its own
        // conversion to layout units.
        const QRect normal = normalGeometry();
        place = {pixels_to_units(normal.x(), horizontal_pixels_to_units),
                 pixels_to_units(normal.y(), vertical_pixels_to_units),
                 pixels_to_units(normal.width(), horizontal_pixels_to_units),
                 pixels_to_units(normal.height(), vertical_pixels_to_units)};
        // Comes after the normal place was read, so the values saved do not depend on how the
        // window is restored.
        showNormal();
    }
    const QString file = getcuruserfileaddr(g_userfiilename);
    setinivalue(file, user_section, QStringLiteral("W_Width"), to_string(place.width));
    setinivalue(file, user_section, QStringLiteral("W_Height"), to_string(place.height));
    setinivalue(file, user_section, QStringLiteral("W_X"), to_string(place.x));
    setinivalue(file, user_section, QStringLiteral("W_Y"), to_string(place.y));
}

// Offline, both pages are left without an address.
void w_main::open_service_pages() {
    if (!getonlinestate())
        return;
    uo_resdown->gotourl(user_message_page(QStringLiteral("down")));
    uo_sutrares->gotourl(user_message_page(QStringLiteral("vouchres")));
}

// Never refuses the close, so whatever is torn down here is not needed again. The place is saved
// first, before anything else changes.
bool w_main::closequery() {
    save_geometry();
    delete tray_icon;
    // iconnotification() tests this pointer, so a late mouse message from the icon finds null
    // instead of a deleted object.
    tray_icon = nullptr;
    // Later: its Logout or Exit may be what is closing the window.
    if (mpopmenu)
        mpopmenu->deleteLater();
    mpopmenu = nullptr;
    if (w_study* study = global_window<w_study>())
        study->close();
    // Stopped before the quit is posted: a tick after it would take the downloader's silence for a
    // failure and start a new one.
    timing_downloader->stop();
    // Posted rather than sent, so closing does not wait for the downloader. A handle of 0 means
    // that none has announced itself.
    if (g_downhandle > 0)
        post_message(g_downhandle, downloader_command, downloader_quit, 0);
    // The learner's other windows (viewers, options, notebooks) go too, so
    // that the program ends, unless a logout is returning to the login.
    platform::close_windows_except({this, m_login});
    return true;
}

// 1 is the first button, Yes; with any other answer nothing changes.
void w_main::logout() {
    if (message_box(getlanguagevalue("WMAIN", "msgtHint"), getlanguagevalue("WMAIN", "msgqLogout"),
                    MessageIcon::Question, MessageButtons::YesNo) != 1)
        return;
    // The login window must exist before close(), because closequery() closes every window except
    // this one and m_login.
    if (login_opener())
        m_login = login_opener()();
    close();
}

// Also called by ue_message() when the downloader reports an installed pack, so it must be able to
// run again while the window is open.
int w_main::initializtion_locallessons() {
    return uo_lessonlist->initializtion_locallessons();
}

// The client's own notebook leads the box, also when no program is registered.
int w_main::initializtion_smalltools() {
    uo_toolsbox->initializtion_selftools();
    return uo_toolsbox->initializtion_smalltools();
}

int w_main::viewcurrent_itemproperty() {
    return uo_lessonlist->viewcurrent_itemproperty();
}

int w_main::opencurrent_item() {
    return uo_lessonlist->opencurrent_item();
}

int w_main::deletecurrent_item() {
    return uo_lessonlist->deletecurrentitem();
}

// The menu opens with its top-left corner at the button's bottom-left one,
// wherever the button stands now.
void w_main::p_menu_clicked() {
    // The menu exists from open() until closequery(). For a button 30 pixels high whose top-left
    // corner is at 100, 50 on the screen, the menu opens at 100, 80.
    mpopmenu->popup(p_menu->mapToGlobal(QPoint(0, p_menu->height())));
}

#include "moc_w_main.cpp"
