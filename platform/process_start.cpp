#include "platform/process_start.h"

#include <QProcess>

bool start_program(const QString& program, const QStringList& arguments, const QString& directory) {
    return QProcess::startDetached(program, arguments, directory);
}
