/*
 * Builds the menu tree and turns each chosen command into a call on a window or the desktop. The
 * constructor creates the actions through command(), which ties each to a private handler run
 * inside platform::run_script. languagechanged() later replaces the captions in place, so the
 * actions and their connections stay valid. The handlers keep no state: they look up their target
 * when they run.
 */
#include "client/mainwin/wm_main.h"

#include "client/app/desktop_services.h"
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/app/workpaths.h"
#include "client/mainwin/downloader_link.h"
#include "client/mainwin/w_about.h"
#include "client/mainwin/w_main.h"
#include "client/options/w_option.h"
#include "platform/core/runtime_error.h"
#include "platform/core/window_messages.h"
#include "platform/widgets/window.h"

// Members are initialised in the header's declaration order, so each submenu must be declared
// before the actions added to it.
wm_main::wm_main(QWidget* window)
    : QMenu(window), m_file(addMenu(QStringLiteral("&File"))),
      m_logout(command(m_file, QStringLiteral("Logout"), "m_logout", &wm_main::logout)),
      m_exit(command(m_file, QStringLiteral("Exit"), "m_exit", &wm_main::exit)),
      m_edit(addMenu(QStringLiteral("&Edit"))),
      m_option(command(m_edit, QStringLiteral("Options"), "m_option", &wm_main::option)),
      m_view(addMenu(QStringLiteral("&View"))),
      m_download(command(m_view, QStringLiteral("Download.."), "m_download", &wm_main::download)),
      m_viewdownloaddir(command(m_view, QStringLiteral("View DownloadDir"), "m_viewdownloaddir",
                                &wm_main::viewdownloaddir)),
      m_help(addMenu(QStringLiteral("&Help"))),
      m_about(command(m_help, QStringLiteral("About"), "m_about", &wm_main::about)) {
    setObjectName(QStringLiteral("wm_main"));
}

// `script` only goes into the name handed to run_script: "m_exit" gives "wm_main.m_exit.clicked".
QAction* wm_main::command(QMenu* menu, const QString& text, const char* script,
                          void (wm_main::*run)()) {
    QAction* action = menu->addAction(text);
    const QString name = QStringLiteral("wm_main.%1.clicked").arg(QLatin1String(script));
    // `name` and `run` are captured by value because the lambda outlives this call; with `this` as
    // context the connection ends with the menu.
    connect(action, &QAction::triggered, this,
            [this, name, run] { platform::run_script(name, [this, run] { (this->*run)(); }); });
    return action;
}

// An "&" in a caption marks its mnemonic, as QMenu reads it too.
void wm_main::languagechanged() {
    m_file->setTitle(getlanguagevalue("WMAIN", "mnFile"));
    m_exit->setText(getlanguagevalue("WMAIN", "mnfExit"));
    m_logout->setText(getlanguagevalue("WMAIN", "mnfLogout"));
    m_view->setTitle(getlanguagevalue("WMAIN", "mnView"));
    m_download->setText(getlanguagevalue("WMAIN", "mnvDownstate"));
    m_viewdownloaddir->setText(getlanguagevalue("WMAIN", "mnvDownDir"));
    m_edit->setTitle(getlanguagevalue("WMAIN", "mnEdit"));
    m_option->setText(getlanguagevalue("WMAIN", "mneOption"));
    m_help->setTitle(getlanguagevalue("WMAIN", "mnHelp"));
    m_about->setText(getlanguagevalue("WMAIN", "mnhAbout"));
}

void wm_main::logout() {
    if (w_main* window = global_window<w_main>())
        window->logout();
}

void wm_main::exit() {
    // Needs a non-null parent. close() asks the window, whose close event may still refuse.
    parentWidget()->close();
}

void wm_main::option() {
    window_open<w_option>();
}

void wm_main::download() {
    // With a zero handle there is no window to send to, and the command does nothing.
    if (g_downhandle != 0)
        send_message(g_downhandle, downloader_command, downloader_show_list, 0);
}

void wm_main::viewdownloaddir() {
    openfolder(getworkpath(QStringLiteral("curuser.download")));
}

void wm_main::about() {
    window_open<w_about>();
}

#include "moc_wm_main.cpp"
