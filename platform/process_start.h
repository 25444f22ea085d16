#pragma once

#include <QString>
#include <QStringList>

// Starts `program` from the folder `directory` with `arguments`, each handed
// over as it stands (no command shell parses them), and does not wait for
// it. True when the program started.
bool start_program(const QString& program, const QStringList& arguments, const QString& directory);
