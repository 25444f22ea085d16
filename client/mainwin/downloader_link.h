#pragma once

#include "download/ferlask/downloader_messages.h"
#include "platform/window_messages.h"

#include <QByteArray>
#include <QString>

// The main window's side of the link with the lesson-pack downloader
// Ferlask: the messages both ways and how the downloader is started.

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
