#pragma once

#include "updater/updrift.h"

#include <memory>

// The engine the updater's window drives: Updrift, with the longest document
// of the application folder's settings, unless a test has put another in
// place.
DownloadEngine& update_engine();
// Installs `engine` (nullptr: a fresh Updrift) and returns the one before.
std::unique_ptr<DownloadEngine> set_update_engine(std::unique_ptr<DownloadEngine> engine);
