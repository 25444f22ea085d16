#pragma once

#include "download/records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace drovane {

// The item file: a header with the item's description and progress, then the
// body bytes received so far. Integers are little-endian signed 32-bit.
class ItemFile {
  public:
    static constexpr std::int64_t name_field_size = 50;
    // The longest header an item file may have. Opening reads no more than
    // this, so that a large body stays out of memory, and creating refuses
    // texts that would make the header longer, so that every item file
    // written can be read back.
    static constexpr std::int64_t longest_header = 1 << 20;

    // The item file of an element: tpath + itemid + ".vxdt".
    static std::string path_of(const std::string& tpath, const SourceElement& element);
    // The path of the new file tpath + itemid + ".vxdt"; empty when the file
    // exists already (it is left alone), its header would be longer than
    // `longest_header`, or it cannot be written.
    static std::string create(const std::string& tpath, const std::string& url,
                              const SourceElement& element);

    // 1: read into `info` and open in `file`; 0: no such file; -1: not
    // readable, or its header is not one this library writes (the texts do
    // not end where the header length says, a size is below 0, or an id is
    // not a file name).
    static int open(const std::string& path, DownState& info, ItemFile& file);

    ItemFile() = default;
    ItemFile(const ItemFile&) = delete;
    ItemFile& operator=(const ItemFile&) = delete;
    ~ItemFile() { close(); }

    bool is_open() const { return fd_ >= 0; }
    void close();

    bool patch_downsize(std::int32_t downsize);
    bool patch_filesize(std::int32_t filesize);
    bool patch_dfilename(std::string_view name);

    // Writes body bytes at `offset` from the start of the body.
    bool write_body(std::int64_t offset, const char* bytes, std::size_t count);
    // Cuts the body to `length` bytes.
    bool truncate_body(std::int64_t length);
    // Copies the first `length` body bytes into `out_fd`; stops, failing, when
    // `keep_going` says no.
    bool copy_body(int out_fd, std::int64_t length, const std::function<bool()>& keep_going) const;

  private:
    bool write_at(std::int64_t offset, const char* bytes, std::size_t count);

    int fd_ = -1;
    std::int64_t headsize_ = 0;
};

} // namespace drovane
