// The main window's link with the downloader and its tray icon.
#include "client/app/globals.h"
#include "client/app/settings.h"
#include "client/mainwin/downloader_link.h"
#include "client/mainwin/w_main.h"
#include "client/tray/xu_icontray.h"
#include "platform/core/files.h"
#include "platform/core/process_start.h"
#include "platform/core/timing.h"
#include "platform/widgets/message_box.h"

int w_main::startdownmodel() {
    if (!file_exists(downloader_program())) {
        message_box(getlanguagevalue("WMAIN", "msgtError"),
                    getlanguagevalue("WMAIN", "msgcNotDownmodel"));
        return 1;
    }
    start_downloader();
    timing_downloader->start(DownloaderWatch::silence_seconds);
    return 1;
}

// The password and the pair's token go on the downloader's standard input,
// never on its command line. The port takes the downloader's messages only
// with that token, from before the start on, so a downloader started before
// is not heard any more.
void w_main::start_downloader() {
    m_downloadertoken = new_message_token();
    m_port->accept_messages_with(m_downloadertoken);
    start_program_with_input(downloader_program(), {downloader_argument(handle())}, g_currentdir,
                             downloader_input(m_downloadertoken));
}

// Queued downloads would otherwise wait for the next login. One that hangs
// rather than died is told to quit, so that it cannot come back beside the
// new one. The watch goes on for the new one's first sign of life.
void w_main::watch_downloader() {
    switch (m_downloaderwatch.silent()) {
    case DownloaderWatch::Verdict::restart:
        if (g_downhandle > 0)
            post_message(g_downhandle, downloader_command, downloader_quit, 0);
        g_downhandle = 0;
        start_downloader();
        break;
    case DownloaderWatch::Verdict::given_up:
        timing_downloader->stop();
        setstate(QString());
        break;
    }
}

// The watch's wait starts again at each sign of life, so that the window
// wakes for the beats alone while the downloader beats.
void w_main::downloader_alive() {
    if (timing_downloader->running())
        timing_downloader->start(DownloaderWatch::silence_seconds);
}

long w_main::ue_message(std::uintptr_t wparam, std::intptr_t lparam) {
    switch (wparam) {
    case downloader_closing:
        g_downhandle = 0;
        break;
    case downloader_started:
        g_downhandle = WindowHandle(lparam);
        if (g_downhandle > 0 && !m_downloadertoken.isEmpty())
            set_message_token(g_downhandle, m_downloadertoken);
        downloader_alive();
        break;
    case downloader_heartbeat:
        if (g_downhandle > 0)
            post_message(g_downhandle, downloader_command, downloader_heartbeat_answer, 0);
        downloader_alive();
        break;
    case downloader_installed:
        initializtion_locallessons();
        break;
    // The downloader's hints keep clear of the window.
    case downloader_main_place: {
        const QRect place = frameGeometry();
        return isVisible() && !isMinimized()
                   ? packed_place(place.x(), place.y(), place.width(), place.height())
                   : 0;
    }
    default:
        break;
    }
    return 0;
}

// Hidden to the tray the window is first minimised, so showing it again
// brings it back normal, also when it was maximised.
long w_main::iconnotification(std::uintptr_t, std::intptr_t lparam) {
    if (lparam != wm_lbuttonup && lparam != wm_rbuttonup)
        return 0;
    if (!tray_icon)
        return 1;
    if (isVisible()) {
        showMinimized();
        hide();
        tray_icon->modify_icon(g_currentdir + QStringLiteral("hide.ico"));
    } else {
        show();
        tray_icon->modify_icon(g_currentdir + QStringLiteral("open.ico"));
        if (isMinimized())
            showNormal();
    }
    return 1;
}
