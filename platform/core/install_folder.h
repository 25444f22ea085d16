#pragma once

#include <QString>

// The application folder that the setup records as the value "Path" of the
// product's registry key, for the programs the desktop or the learner start
// from elsewhere (the link handler, the installer).

inline constexpr char product_registry_key[] =
    "HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Zeq_Morivanta";

// The folder, ending in "/"; empty when the value is missing or empty.
QString install_folder();
