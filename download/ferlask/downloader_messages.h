#pragma once

#include "platform/window_messages.h"

// The window messages between the downloader and the main program's main
// window; the download library's messages to the downloader are in
// download/drovane.h.

// Downloader to main window; the word parameter says what happened.
constexpr unsigned downloader_notification = wm_user + 1;
enum : unsigned {
    downloader_closing = 0,   // sent: it is closing for a reason of its own
    downloader_started = 1,   // sent: its window handle is in the long parameter
    downloader_heartbeat = 2, // posted every 2 seconds
    downloader_installed = 3, // sent: a lesson pack is now in the user's folder
};

// Main window to downloader.
constexpr unsigned downloader_command = wm_user + 2;
enum : unsigned {
    downloader_close_list = 0,
    downloader_show_list = 1, // sent
    downloader_reload_texts = 3,
    downloader_heartbeat_answer = 4, // posted
    downloader_quit = 5,             // posted
};
