#pragma once

#include <QString>

// The updater's globals.
extern QString& g_currentdir;     // the application folder, ending in "/"
extern QString& g_downurl;        // the update address, the whole command line
extern QString& g_maintitle;      // the window's title and the tray tip's first line
extern QString& g_curlanguageini; // the language file's name in the updater's folder
