#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// The updater's start, up to the window.

// The per-user lock that lets one updater run at a time, held while it lives;
// nullptr when another updater holds it. Where no lock file can be made the
// updater runs unguarded, with a lock that holds nothing.
std::unique_ptr<QLockFile> take_updater_lock();

// Names the program, gives its windows the application folder's icon and
// sets the globals from the current folder, the main settings file and the
// command line, taken whole. True when the window is to open: the command
// line is not empty. The language file is settled in any case.
bool velmoriaupdate_open(const QString& commandline);
