#pragma once

#include <QString>

// Results of shellexecute, by the system's convention: above 32 is success.
enum ShellResult { shell_file_not_found = 2, shell_no_association = 31, shell_success = 42 };

// Opens a web address, a file or a folder with the desktop's opener (never
// through a command shell). Only the operation "open" is known.
int shellexecute(unsigned long hwnd, const QString& operation, const QString& file,
                 const QString& parameters, const QString& directory, int showcmd);

// The checked form for addresses that come from outside (the service, a
// lesson page): only http and https addresses with a host are opened.
int open_web_address(const QString& url);
