#pragma once

#include <QString>
#include <optional>

// The downloader's command line: seven fields joined by tabs (user id, an
// empty field where the password once travelled, the main window's handle
// in decimal, the download folder, the output folder, the user's folder and
// the client version), the folders relative to the application folder.
struct DownloaderCommandLine {
    QString userid;
    QString password;
    long mainwindow = 0; // 0 when the field holds no number
    QString downpath;
    QString outpath;
    QString srcpath;
    QString verid;
};

// The fields of the first line of `commandline`, blanks at both ends taken
// off first; missing fields are empty. Nothing for an empty command line.
std::optional<DownloaderCommandLine> split_command_line(const QString& commandline);
