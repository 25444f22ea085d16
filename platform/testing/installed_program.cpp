#include "platform/testing/installed_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace testing_support {

namespace {

// A program's file and its libraries are a few megabytes each: a link saves
// copying them for every test that starts one.
bool place(const QString& from, const QString& to) {
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
           QFile::copy(from, to);
}

} // namespace

QString install_program(const QString& program, const QString& folder) {
    const QString placed = QDir(folder).filePath(QFileInfo(program).fileName());
    if (!place(program, placed))
        return {};
    const QDir libraries(QStringLiteral(MORIVANTA_APP_DIR));
    for (const QString& library : libraries.entryList({QStringLiteral("*.so")}, QDir::Files)) {
        // Placed already with another program.
        const QString placed_library = QDir(folder).filePath(library);
        if (!QFile::exists(placed_library) && !place(libraries.filePath(library), placed_library))
            return {};
    }
    return placed;
}

} // namespace testing_support
