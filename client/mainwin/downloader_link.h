#pragma once

#include "platform/window_messages.h"

#include <QByteArray>
#include <QString>

// The main window's side of the link with the lesson-pack downloader
// Ferlask: the messages both ways and how the downloader is started.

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
    downloader_show_list = 1,        // sent
    downloader_heartbeat_answer = 4, // posted
    downloader_quit = 5,             // posted
};

// The downloader program of the application folder.
QString downloader_program();

// The downloader's one argument: user id, an empty field where the password
// travelled once (it goes on the standard input now), the main window's
// handle in decimal, the download folder twice and the user folder (both
// relative to the application folder) and the client version, joined by TAB.
QString downloader_argument(WindowHandle main_window);

// What the downloader reads from its standard input: the enciphered password
// and the token of the pair, a line each.
QByteArray downloader_input(const QByteArray& token);
