/*
 * Lists a folder in one pass and sorts the names into folders and files by the kind the listing
 * itself reports. Links and entries of unreported kind cost one extra system call, which looks at
 * the target. What is neither a folder nor a regular file is dropped.
 */
#include "platform/core/folder_entries.h"

#include <QFile>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace {

struct CloseFolder {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The entry's kind, looked up only where the listing does not say.
unsigned char kind_of(DIR* dir, const dirent& entry) {
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return entry.d_type;
    struct stat info {};
    // Flag 0 follows a link to its target, and the name is resolved against the open folder, not
    // the working directory. A broken link fails here and so ends up in neither list.
    if (fstatat(dirfd(dir), entry.d_name, &info, 0) != 0)
        return DT_UNKNOWN;
    return S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
}

} // namespace

FolderEntries folder_entries(const QString& folder) {
    FolderEntries entries;
    const std::unique_ptr<DIR, CloseFolder> dir(opendir(QFile::encodeName(folder).constData()));
    if (!dir)
        return entries;
    while (const dirent* entry = readdir(dir.get())) {
        // Both names stand for folders and would otherwise be listed; a caller walking down the
        // tree would then go round in circles.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        switch (kind_of(dir.get(), *entry)) {
        case DT_DIR:
            entries.folders += QFile::decodeName(entry->d_name);
            break;
        case DT_REG:
            entries.files += QFile::decodeName(entry->d_name);
            break;
        default:
            break;
        }
    }
    return entries;
}
