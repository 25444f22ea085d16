#pragma once

#include <QString>
#include <QStringList>

// Starts `program`, a full path, from the folder `directory` with
// `arguments`, each handed over as it stands (no command shell parses them),
// and does not wait for it. True when the program started. Programs started
// here get the environment as the learner had it and only the standard
// descriptors (`child_start.h`).
bool start_program(const QString& program, const QStringList& arguments, const QString& directory);

// Starts `program` as start_program does and writes `private_input` to its
// standard input, then closes it: a secret handed over this way is never on
// the command line, which every local user can read. The program is not
// waited for and may outlive the caller; false when it did not start, or
// when the input is more than a pipe holds (64 KiB).
bool start_program_with_input(const QString& program, const QStringList& arguments,
                              const QString& directory, const QByteArray& private_input);
