#include "download/urnelo/queue_append.h"

#include "download/posix_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace urnelo {

namespace {

using drovane::Descriptor;

constexpr auto retry_pause = std::chrono::milliseconds(10);

// A failed open or write is not tried again: a second write after half a
// line would leave a broken line in the queue.
enum class Attempt { written, retry, failed };

bool still_named(int fd, const std::string& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool write_whole(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += std::size_t(written);
    }
    return true;
}

Attempt try_append(const std::string& path, const std::string& bytes) {
    const Descriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (file.get() < 0)
        return Attempt::failed;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK || errno == EINTR ? Attempt::retry : Attempt::failed;
    // The library claims the file by renaming it under its own lock; a line
    // written after that would go into the claimed copy and be lost.
    if (!still_named(file.get(), path))
        return Attempt::retry;
    return write_whole(file.get(), bytes) ? Attempt::written : Attempt::failed;
}

} // namespace

bool append_queue_line(const std::string& folder, const std::string& line,
                       std::chrono::milliseconds patience) {
    const std::string path = folder + queue_file_name;
    const std::string bytes = line + "\r\n";
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const Attempt attempt = try_append(path, bytes);
        if (attempt != Attempt::retry)
            return attempt == Attempt::written;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(retry_pause);
    }
}

} // namespace urnelo
