/*
 * Empties a folder and removes the empty folder as two separate calls. Both test the path with
 * symlink_status, which does not follow a link, so a link to a folder is refused before anything
 * is deleted.
 */
#include "platform/core/folder_delete.h"

#include <filesystem>

namespace fs = std::filesystem;

int DeleteDir(const QString& path) {
    const fs::path folder = path.toStdString();
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return 0;
    bool all_deleted = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code entry_error;
        // remove_all removes a symbolic link itself and never descends it.
        fs::remove_all(entry.path(), entry_error);
        // A failed entry is remembered but does not stop the loop, so the entries after it are
        // still deleted.
        all_deleted = all_deleted && !entry_error;
    }
    return !error && all_deleted && fs::is_empty(folder, error) ? 1 : 0;
}

int remove_directory(const QString& path) {
    const fs::path folder = path.toStdString();
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return -1;
    // remove does not delete a folder that still has content; that case gives -1 too.
    return fs::remove(folder, error) && !error ? 1 : -1;
}
