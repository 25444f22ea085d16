#include "client/lesson_files/lesson_files.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool inside(const QString& folder, const QString& path) {
    return !folder.isEmpty() && path.startsWith(folder + u'/');
}

// The entry of the folder named like part, the exact name first, else the
// first in name order that differs only in letter case; part itself when
// there is none.
QString entry_named(const QString& folder, const QString& part) {
    const QDir dir(folder);
    if (dir.exists(part))
        return part;
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    return part;
}

bool is_lesson_media(const QFileInfo& file) {
    // Made once and never destroyed.
    static const QStringList& types = *new QStringList{
        // sound
        "mp3", "wav", "wma", "ogg", "oga", "m4a", "aac", "flac", "mid", "midi",
        // video
        "mp4", "m4v", "avi", "wmv", "mpg", "mpeg", "mov", "mkv", "webm", "flv", "3gp",
        // pictures
        "jpg", "jpeg", "png", "gif", "bmp", "tif", "tiff",
        // documents; never web pages, which the desktop's browser would show
        // as local pages outside every rule of the lesson page view
        "pdf", "txt"};
    return types.contains(file.suffix().toLower());
}

} // namespace

QString lesson_file(const QString& lessondir, const QString& name) {
    const QString relative = QString(name).replace(u'\\', u'/');
    if (lessondir.isEmpty() || relative.isEmpty() || QDir::isAbsolutePath(relative))
        return QString();
    const QString folder = QDir::cleanPath(lessondir);
    const QString cleaned = QDir::cleanPath(folder + u'/' + relative);
    if (!inside(folder, cleaned))
        return QString();
    QString path = folder;
    for (const QString& part : cleaned.mid(folder.size() + 1).split(u'/'))
        path += u'/' + entry_named(path, part);
    // A link inside may still lead out, also on the way to a missing file.
    QString existing = path;
    while (!QFileInfo::exists(existing) && existing.size() > folder.size())
        existing = QFileInfo(existing).path();
    if (existing.size() > folder.size() &&
        !inside(QFileInfo(folder).canonicalFilePath(), QFileInfo(existing).canonicalFilePath()))
        return QString();
    return lessondir + path.mid(folder.size() + 1);
}

QString lesson_media_file(const QString& lessondir, const QString& name) {
    const QString path = lesson_file(lessondir, name);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || !is_lesson_media(file))
        return QString();
    return path;
}
