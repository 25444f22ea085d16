#pragma once

#include "platform/core/window_messages.h"

#include <QByteArray>
#include <QSet>
#include <QString>

// The downloader's globals (curdir and cur_languageinifile are with its text
// functions). Folders end in "/".
extern QString& gs_commandline;      // the command line as it came
extern QByteArray& gs_messagetoken;  // the pair's token, from the standard input
extern long w;                       // where hints end on the right, in layout units
extern long h;                       // the screen height less 20 pixels, in layout units
extern long cury;                    // where hints end at the bottom: h - 70
extern WindowHandle li_hand;         // the main program's main window; 0 once it is gone
extern QString& ls_password;         // the user's password as the main program keeps it
extern QString& ls_downpath;         // item files, package-name files, the queue file
extern QString& ls_outpath;          // finished downloads
extern QString& ls_srcpath;          // the user's folder
extern QString& srcpath;             // the user's folder, as the unpacking uses it
extern QString& client_verid;        // the client version
extern QSet<QString>& not_installed; // ids of finished lesson items that were not installed
