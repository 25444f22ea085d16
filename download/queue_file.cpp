#include "download/queue_file.h"

#include "download/ascii.h"
#include "download/posix_io.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drovane {

namespace {

std::string claimed_path(const std::string& tpath) {
    return tpath + ".downloading.claimed";
}

std::string find_queue_file(const std::string& tpath) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(tpath, error)) {
        const std::string name = entry.path().filename().string();
        if (equal_ignoring_ascii_case(name, queue_file_name))
            return entry.path().string();
    }
    return {};
}

} // namespace

bool claim_queue_file(const std::string& tpath) {
    const std::string claimed = claimed_path(tpath);
    if (::access(claimed.c_str(), F_OK) == 0)
        return true;
    const std::string queue = find_queue_file(tpath);
    if (queue.empty())
        return false;
    const Descriptor file(::open(queue.c_str(), O_RDWR | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 ||
        ::fstat(file.get(), &status) != 0 || status.st_size == 0)
        return false;
    return std::rename(queue.c_str(), claimed.c_str()) == 0;
}

std::optional<std::string> take_claimed_queue(const std::string& tpath) {
    const std::string claimed = claimed_path(tpath);
    const Descriptor file(::open(claimed.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return std::nullopt;
    std::string text(std::size_t(status.st_size), '\0');
    if (!read_all(file.get(), 0, text.data(), text.size()))
        return std::nullopt;
    std::remove(claimed.c_str());
    return text;
}

} // namespace drovane
