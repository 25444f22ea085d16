#pragma once

#include <cstddef>
#include <cstdint>

namespace drovane {

// Whole-buffer positioned reads and writes; false on any failure.
bool write_all(int fd, std::int64_t offset, const char* bytes, std::size_t count);
bool read_all(int fd, std::int64_t offset, char* bytes, std::size_t count);

// Owns an open file descriptor and closes it when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

} // namespace drovane
