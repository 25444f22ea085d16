#include "download/posix_io.h"

#include <cerrno>
#include <unistd.h>

namespace drovane {

bool write_all(int fd, std::int64_t offset, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::pwrite(fd, bytes, count, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        count -= std::size_t(written);
        offset += written;
    }
    return true;
}

bool read_all(int fd, std::int64_t offset, char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t got = ::pread(fd, bytes, count, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        count -= std::size_t(got);
        offset += got;
    }
    return true;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace drovane
