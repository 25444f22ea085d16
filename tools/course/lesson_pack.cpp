#include "tools/course/lesson_pack.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>
#include <zip.h>

namespace course {

bool write_pack(const QString& folder, const QString& pack) {
    QStringList names;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names.append(QDir(folder).relativeFilePath(files.next()));
    names.sort();

    QFile::remove(pack);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(pack).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
        return false;
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        zip_source_t* source = zip_source_file(archive, path.constData(), 0, -1);
        if (!source ||
            zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) == 0)
        return true;
    zip_discard(archive);
    QFile::remove(pack);
    return false;
}

} // namespace course
