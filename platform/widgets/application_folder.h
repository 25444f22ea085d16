#pragma once

#include <QString>
#include <optional>

// The check each program makes first in `main`: it runs only in its
// application folder, the folder of its own file with the settings file that
// comes with it, so that its settings, its service addresses, its language
// files and the programs it starts come only from there.

namespace platform {

// Whether `folder` is the application folder: the program's own folder,
// holding the settings file that comes with the program. Any other folder,
// one that another account can write into included, would hand the program
// its settings, its service address and the programs it starts.
bool is_application_folder(const QString& folder, const QString& program_folder);

// When the current folder is not the application folder `program_folder`,
// leaves it for "/" and returns its name, for the message; nothing when it
// is. Called first in `main`, before the toolkit or the web engine may look
// up a program through PATH (the session bus's launcher) or a plug-in by a
// relative path in the current folder.
std::optional<QString> leave_foreign_folder(const QString& program_folder);

// Says in a box that the program named `program` does not start in `folder`.
void say_not_application_folder(const QString& program, const QString& folder,
                                const QString& program_folder);

} // namespace platform
