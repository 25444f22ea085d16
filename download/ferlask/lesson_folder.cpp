#include "download/ferlask/lesson_folder.h"

bool is_plain_name(const QString& id) {
    return !id.isEmpty() && id != QLatin1String(".") && id != QLatin1String("..") &&
           !id.contains(QLatin1Char('/')) && !id.contains(QLatin1Char('\\'));
}

QString lesson_folder(const QString& srcpath, const QString& id) {
    if (srcpath.endsWith(QLatin1Char('/')))
        return srcpath + id;
    return srcpath + QLatin1Char('/') + id;
}
