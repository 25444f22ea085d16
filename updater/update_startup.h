#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

// The updater's start, up to the window.

// The per-user lock that lets one updater run at a time, held while it lives;
// nullptr when another updater holds it (or the runtime folder is unusable).
std::unique_ptr<QLockFile> take_updater_lock();

// Sets the globals from the current folder, the main settings file and the
// command line, taken whole. True when the window is to open: the command
// line is not empty. The language file is settled in any case.
bool velmoriaupdate_open(const QString& commandline);
