/*
 * Installs a delivered pack or a single file. Packs go to unpack_replacing_folder with the
 * configured limits; files are streamed through a QSaveFile.
 */
#include "installer/install_files.h"

#include "installer/install_globals.h"
#include "platform/core/archive.h"
#include "platform/core/user_folder_names.h"

#include <QFile>
#include <QSaveFile>

int install_lesson_pack(const QString& archive, const QString& folder) {
    // The path is joined without a separator, so g_appdir must already end in one.
    const UnpackLimits limits = read_unpack_limits(g_appdir + QStringLiteral("Morivanta.ini"));
    return unpack_replacing_folder(archive, folder, limits,
                                   user_folder_names::learner_lesson_files());
}

bool install_delivered_file(const QString& source, const QString& target) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file, so any return before commit() leaves an existing
    // target untouched.
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 piece = 1 << 16;
    while (!input.atEnd()) {
        const QByteArray bytes = input.read(piece);
        if (bytes.isEmpty() && input.error() != QFileDevice::NoError)
            return false;
        if (output.write(bytes) != bytes.size())
            return false;
    }
    return input.error() == QFileDevice::NoError && output.commit();
}
