/*
 * Resolves a name found in a lesson page to a path, in two stages. The first keeps the path inside
 * the lesson folder, both as written and after links are followed; the second builds on it and
 * also wants a plain file that is no program. An empty string carries a refusal from one to the
 * other.
 */
#include "client/study/lesson_files.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool inside(const QString& folder, const QString& path) {
    // The added slash keeps out siblings: /l/71/a does not lie in /l/7.
    return !folder.isEmpty() && path.startsWith(folder + u'/');
}

bool is_launcher(const QFileInfo& file) {
    static const QStringList launchers = {"desktop", "sh",  "bash", "exe", "com",
                                          "bat",     "cmd", "run",  "bin", "appimage",
                                          "jar",     "py",  "pl",   "msi", "scr"};
    return launchers.contains(file.suffix().toLower());
}

} // namespace

QString lesson_contained_file(const QString& lessondir, const QString& name) {
    if (lessondir.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    const QString folder = QDir::cleanPath(lessondir);
    const QString path = QDir::cleanPath(lessondir + u'/' + name);
    if (!inside(folder, path))
        return QString();
    // A link inside may still lead out.
    const QFileInfo file(path);
    // A missing file has no canonical path, so only an existing one can be compared.
    if (file.exists() && !inside(QFileInfo(folder).canonicalFilePath(), file.canonicalFilePath()))
        return QString();
    // lessondir must end in a slash, since none is added here.
    return lessondir + name;
}

QString lesson_media_file(const QString& lessondir, const QString& name) {
    const QString path = lesson_contained_file(lessondir, name);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || file.isExecutable() || is_launcher(file))
        return QString();
    return path;
}
