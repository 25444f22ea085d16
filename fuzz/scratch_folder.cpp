/*
 * Puts fuzz inputs on disk for code that reads paths: the folder appears at the first call, and
 * truncation keeps a longer earlier input from leaving a tail.
 */
#include "fuzz/scratch_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

QString scratch_folder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/morivanta-fuzz-XXXXXX"));
    return folder.path();
}

QString scratch_file(const QString& name, const QByteArray& bytes) {
    const QString path = scratch_folder() + u'/' + name;
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            file.write(bytes) == bytes.size());
    return path;
}
