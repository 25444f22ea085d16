#pragma once

// The installer's start-up: sets g_appdir from the folder the setup recorded
// in the registry. True when the wizard is to open; without a recorded folder
// a message says so and the installer ends, since it would otherwise list,
// install into and remove folders outside any application folder.
bool velmoriainstall_open();
