#include "platform/process_start.h"

#include <QProcess>

bool start_program(const QString& program, const QStringList& arguments, const QString& directory) {
    return QProcess::startDetached(program, arguments, directory);
}

// Placeholder until the private hand-over lands: starts without the input.
bool start_program_with_input(const QString& program, const QStringList& arguments,
                              const QString& directory, const QByteArray&) {
    return start_program(program, arguments, directory);
}
