#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Addresses and files open through the desktop's opener program (xdg-open),
// started with the environment as the learner had it and the standard
// descriptors alone; without it nothing opens.

// Results of shellexecute, by the system's convention: above 32 is success.
enum ShellResult { shell_file_not_found = 2, shell_no_association = 31, shell_success = 42 };

// Opens a web or mail address, or an existing file or folder, with the
// desktop's opener (never through a command shell). Only the operation
// "open" is known. Every other text is refused: a file or folder that does
// not exist, a file: address with a query, and a text starting with "-" give
// shell_file_not_found; an address of any other kind gives
// shell_no_association, as does an unknown operation or an opener that fails.
int shellexecute(unsigned long hwnd, const QString& operation, const QString& file,
                 const QString& parameters, const QString& directory, int showcmd);

// Opens the folder that holds the existing file `file` with the desktop's
// opener, for a file that is to be shown, not opened; shellexecute's results.
int show_in_folder(const QString& file);

// The checked form for addresses that come from outside (the service, a
// lesson page): only http and https addresses with a host are opened.
int open_web_address(const QString& url);

// The checked form for the client's own download links, which the desktop
// hands to the link handler program: only "qodl:" addresses are opened.
int open_download_link(const QString& url);

// Hands a client download link to the desktop's handler of "qodl:" links
// through the desktop's opener program (xdg-open), whose exit status says
// whether the handler ran; `failed` runs on this thread once it did not
// (no handler, one that cannot be started, no opener). Returns at once:
// shell_success when the hand-over is under way, shell_no_association for a
// text open_download_link refuses (and `failed` does not run).
int hand_over_download_link(const QString& url, std::function<void()> failed);

// The checked form of open_web_address for a page the learner waits for,
// handed over as download links are: `failed` runs on this thread once no
// program opened it (no browser, say).
int hand_over_web_address(const QString& url, std::function<void()> failed);

namespace platform {

// Puts `opener` in place of the desktop's opener program for every address
// and file opened here (tests record what would have opened); an empty one
// gives the program back. Returns the one it replaced.
std::function<bool(const QUrl&)> set_desktop_opener(std::function<bool(const QUrl&)> opener);

} // namespace platform
