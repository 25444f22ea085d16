/*
 * Looks for a directory at the user's folder plus the lesson id, once both are known to be usable.
 */
#include "client/library/lesson_presence.h"

#include "client/app/workpaths.h"
#include "platform/core/files.h"

bool lessonexists(const QString& lessonid) {
    const QString user_folder = getworkpath(QStringLiteral("curuser"));
    if (user_folder.isEmpty() || !is_plain_folder_name(lessonid))
        return false;
    return directory_exists(user_folder + lessonid);
}
