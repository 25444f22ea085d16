#pragma once

#include "download/ferlask/downloader_messages.h"
#include "platform/core/window_messages.h"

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

// Whether the downloader still beats, as the main window sees it. The
// window's watch is due only once the downloader has been silent for
// `silence_seconds`, longer than it waits for answers itself (six beats of
// 2 s): every sign of life (its start notification or a beat) puts the
// watch off again, so a beating downloader never wakes the window beyond
// its beats. A silent one has died or hangs: it is started again, a few
// times at most, and the next silence after that is given up.
class DownloaderWatch {
  public:
    static constexpr int silence_seconds = 16;
    static constexpr int restarts_allowed = 3;

    enum class Verdict { restart, given_up };

    // The downloader has been silent for `silence_seconds`.
    Verdict silent();
    bool given_up() const { return given_up_; }

  private:
    int restarts_ = 0;
    bool given_up_ = false;
};
