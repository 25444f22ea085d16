#include "platform/core/private_files.h"

#include <QFile>
#include <filesystem>
#include <sys/stat.h>

namespace platform {

namespace {

constexpr auto others_rights =
    std::filesystem::perms::group_all | std::filesystem::perms::others_all;

// Only a folder or a file, never through a link.
bool make_entry_private(const std::filesystem::path& path, std::filesystem::file_status status) {
    if (status.type() != std::filesystem::file_type::directory &&
        status.type() != std::filesystem::file_type::regular)
        return true;
    if ((status.permissions() & others_rights) == std::filesystem::perms::none)
        return true;
    std::error_code error;
    std::filesystem::permissions(path, others_rights, std::filesystem::perm_options::remove, error);
    return !error;
}

} // namespace

void keep_new_files_private() {
    ::umask(S_IRWXG | S_IRWXO);
}

bool make_private(const QString& folder) {
    const std::filesystem::path root = QFile::encodeName(folder).toStdString();
    std::error_code error;
    const auto root_status = std::filesystem::symlink_status(root, error);
    if (error || root_status.type() != std::filesystem::file_type::directory)
        return false;
    // No other account reaches into a private folder, and the programs make
    // everything in it private: a folder found so was corrected before, and
    // a login does not walk a large library again.
    if ((root_status.permissions() & others_rights) == std::filesystem::perms::none)
        return true;
    bool all = make_entry_private(root, root_status);
    std::filesystem::recursive_directory_iterator entries(
        root, std::filesystem::directory_options::skip_permission_denied, error);
    if (error)
        return false;
    for (const std::filesystem::recursive_directory_iterator end; entries != end;
         entries.increment(error)) {
        if (error)
            return false;
        std::error_code status_error;
        const auto status = entries->symlink_status(status_error);
        all = !status_error && make_entry_private(entries->path(), status) && all;
    }
    return all && !error;
}

} // namespace platform
