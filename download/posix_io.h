#pragma once

#include <cstddef>
#include <cstdint>

namespace drovane {

// Whole-buffer positioned reads and writes; false on any failure.
bool write_all(int fd, std::int64_t offset, const char* bytes, std::size_t count);
bool read_all(int fd, std::int64_t offset, char* bytes, std::size_t count);

} // namespace drovane
