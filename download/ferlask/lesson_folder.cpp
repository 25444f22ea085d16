/*
 * Joins both parts as plain text, without touching the disk.
 */
#include "download/ferlask/lesson_folder.h"

QString lesson_folder(const QString& srcpath, const QString& id) {
    if (srcpath.endsWith(QLatin1Char('/')))
        return srcpath + id;
    return srcpath + QLatin1Char('/') + id;
}
