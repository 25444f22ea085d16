#pragma once

#include "client/app/language_window.h"
#include "client/controls/skinned_window.h"
#include "client/mainwin/downloader_link.h"
#include "platform/core/window_messages.h"

#include <QByteArray>
#include <QPointer>
#include <functional>

class control_interface;
class control_locallessons;
class control_mainstatebar;
class control_maintools;
class control_mainwebpage;
class control_picbutton;
class control_toolsbox;
class uo_title;
class wm_main;
class xu_icontray;
namespace platform {
class StaticText;
class Timing;
class WindowPort;
} // namespace platform

// The main window: a skinned frame with the menu, minimise, maximise and
// close buttons, the status bar, four pages (local lessons, small tools and
// two service pages) switched by the tab bar, and a notice along the bottom.
// It keeps its size and place per user, starts the lesson-pack downloader,
// answers it and starts it again when its heartbeat stops, and has a tray
// icon that hides and shows it.
class w_main : public skinned_window, public language_window {
    Q_OBJECT
  public:
    w_main();

    WindowHandle handle() const;

    // Asks, and on Yes returns to the login window and closes this one.
    void logout();
    int initializtion_locallessons();
    int initializtion_smalltools();
    int viewcurrent_itemproperty();
    int opencurrent_item();
    int deletecurrent_item();

    // Shows the page "locallessons", "toolsbox", "resdown" or "sutrares"
    // (any case) and tells the tab bar; other names change nothing. Returns 1.
    int showpage(const QString& uname);
    void languagechanged() override;
    void interfacechanged();
    // With the empty text, shows the login state and the current user, and
    // that downloads have stopped once the downloader was given up.
    int setstate(const QString& txt);
    QString statetext() const;

    // Starts the downloader and the watch on its heartbeat; its handle
    // arrives later. Returns 1.
    int startdownmodel();
    long ue_message(std::uintptr_t wparam, std::intptr_t lparam);
    // The tray icon's callback: a button released over it hides or shows
    // the window. 1 when handled, 0 for other mouse messages.
    long iconnotification(std::uintptr_t wparam, std::intptr_t lparam);

    wm_main* menu() const { return mpopmenu; }

    // Created bottom-up: the frame first, the bottom notice last.
    control_interface* const uo_face;
    control_locallessons* const uo_lessonlist;
    uo_title* const uo_log;
    control_picbutton* const p_min;
    control_picbutton* const p_max;
    control_picbutton* const p_close;
    control_maintools* const uo_tab;
    control_picbutton* const p_menu;
    control_toolsbox* const uo_toolsbox;
    control_mainwebpage* const uo_resdown;
    control_mainwebpage* const uo_sutrares;
    control_mainstatebar* const uo_statebar;
    platform::StaticText* const st_btmtxt;
    // Ticks when the watched downloader has been silent for the watch's
    // whole silence; each of its signs of life starts the wait again.
    platform::Timing* const timing_downloader;

  protected:
    void open() override;
    bool closequery() override;
    void lay_out() override;

  private:
    void restore_geometry();
    void save_geometry();
    void open_service_pages();
    void p_menu_clicked();
    void start_downloader();
    void watch_downloader();
    void downloader_alive();

    platform::WindowPort* const m_port;
    xu_icontray* tray_icon = nullptr;
    wm_main* mpopmenu = nullptr;
    QByteArray m_downloadertoken;
    DownloaderWatch m_downloaderwatch;
    QPointer<QWidget> m_login; // opened by a logout, stays when this closes
};

// How a logout returns to the login window, which the opener returns; the
// start-up, which knows both windows, sets it.
void set_login_opener(std::function<QWidget*()> opener);
