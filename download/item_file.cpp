/*
 * Writes, parses and patches the item file: three integers and a 50-byte name field, five
 * length-prefixed texts, then the body. Creating puts down the whole header at once; opening
 * checks it and keeps the descriptor and the header length, from which body writes and copies
 * count their offsets. Patches overwrite fields in the fixed part in place, so the texts and the
 * body never move.
 */
#include "download/item_file.h"

#include "download/posix_io.h"
#include "download/source_line.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace drovane {

namespace {

// The header length itself sits at 0. With a 50-byte name field the texts start at 12 + 50 = 62.
constexpr std::int64_t downsize_offset = 4;
constexpr std::int64_t filesize_offset = 8;
constexpr std::int64_t name_offset = 12;
constexpr std::int64_t texts_offset = name_offset + ItemFile::name_field_size;

// Shifting an unsigned copy gives the same byte order on every machine: 91 becomes 5b 00 00 00.
void put_int(std::string& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out += char((bits >> shift) & 0xff);
}

std::int32_t get_int(const unsigned char* in) {
    return static_cast<std::int32_t>(std::uint32_t(in[0]) | std::uint32_t(in[1]) << 8 |
                                     std::uint32_t(in[2]) << 16 | std::uint32_t(in[3]) << 24);
}

// Reads the header from the whole file's bytes; false when it is not one of ours.
bool parse_header(const std::vector<char>& bytes, DownState& info) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::int64_t size = std::int64_t(bytes.size());
    if (size < texts_offset)
        return false;
    info.headsize = get_int(data);
    info.downsize = get_int(data + downsize_offset);
    info.filesize = get_int(data + filesize_offset);
    const char* name = bytes.data() + name_offset;
    info.dfilename.assign(name, std::find(name, name + ItemFile::name_field_size, '\0'));
    std::int64_t at = texts_offset;
    // The texts carry no tags, so this order must match the one in `create`.
    for (std::string* text : {&info.url, &info.src.packageid, &info.src.itemid, &info.src.itemname,
                              &info.src.orderid}) {
        if (size - at < 4)
            return false;
        const std::int32_t length = get_int(data + at);
        at += 4;
        // A negative length has to be refused before the cast to an unsigned size below. In a
        // 91-byte file the first text starts at 66, so its length may be 25 at most.
        if (length < 0 || length > size - at)
            return false;
        text->assign(bytes.data() + at, std::size_t(length));
        at += length;
    }
    // The body starts where the texts end: a header length beyond them would
    // put the body anywhere in the file. A size below 0 could never be reached.
    if (info.headsize != at || info.downsize < 0 || info.filesize < 0)
        return false;
    return is_safe_file_id(info.src.packageid, true) && is_item_id(info.src.itemid);
}

} // namespace

std::string ItemFile::path_of(const std::string& tpath, const SourceElement& element) {
    return tpath + element.itemid + ".vxdt";
}

std::string ItemFile::create(const std::string& tpath, const std::string& url,
                             const SourceElement& element) {
    const std::string path = path_of(tpath, element);
    const std::string* texts[] = {&url, &element.packageid, &element.itemid, &element.itemname,
                                  &element.orderid};
    std::size_t headsize = std::size_t(texts_offset);
    for (const std::string* text : texts)
        headsize += 4 + text->size();
    // Checked before anything is written; it also keeps the header length and each text length
    // within the 32 bits they are stored in.
    if (headsize > std::size_t(longest_header))
        return {};
    std::string header;
    put_int(header, std::int32_t(headsize));
    put_int(header, 0);
    put_int(header, 0);
    header.append(std::size_t(name_field_size), '\0');
    for (const std::string* text : texts) {
        put_int(header, std::int32_t(text->size()));
        header += *text;
    }
    // O_EXCL makes the test for an existing file and the creation one step, so progress already on
    // disk is not overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    const bool written = write_all(fd, 0, header.data(), header.size());
    // Closing comes first in the condition, so the descriptor is released after a failed write
    // too.
    if (::close(fd) != 0 || !written) {
        // Half a header would keep the element from ever being added again.
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

int ItemFile::open(const std::string& path, DownState& info, ItemFile& file) {
    file.close();
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? 0 : -1;
    struct stat status {};
    // Parsed into a copy, so that `info` stays as it was when the file is refused.
    DownState read = info;
    std::vector<char> header;
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) {
        const std::int64_t head_bytes = std::min(std::int64_t(status.st_size), longest_header);
        header.resize(std::size_t(head_bytes));
        ok = read_all(fd, 0, header.data(), header.size());
    }
    // A recorded size of 400 in a 94-byte file with a 91-byte header becomes 94 - 91 = 3. Bytes
    // beyond the recorded size are not counted. The clamp needs an upper bound of at least 0,
    // which `parse_header` has checked.
    if (ok) {
        ok = parse_header(header, read);
        // The body is written before its size is recorded; should a system
        // crash lose body bytes, the download resumes from what is there.
        if (ok)
            read.downsize = std::int32_t(
                std::clamp<std::int64_t>(status.st_size - read.headsize, 0, read.downsize));
    }
    if (!ok) {
        ::close(fd);
        return -1;
    }
    info = read;
    file.fd_ = fd;
    file.headsize_ = read.headsize;
    return 1;
}

void ItemFile::close() {
    if (fd_ >= 0)
        ::close(fd_);
    // Makes a second close, such as the destructor's, do nothing.
    fd_ = -1;
}

bool ItemFile::write_at(std::int64_t offset, const char* bytes, std::size_t count) {
    return fd_ >= 0 && write_all(fd_, offset, bytes, count);
}

bool ItemFile::patch_downsize(std::int32_t downsize) {
    std::string bytes;
    put_int(bytes, downsize);
    return write_at(downsize_offset, bytes.data(), bytes.size());
}

bool ItemFile::patch_filesize(std::int32_t filesize) {
    std::string bytes;
    put_int(bytes, filesize);
    return write_at(filesize_offset, bytes.data(), bytes.size());
}

bool ItemFile::patch_dfilename(std::string_view name) {
    // Keeps at most 49 bytes, so the field ends in a zero; the padding also wipes what is left of
    // a longer earlier name.
    std::string field(name.substr(0, std::size_t(name_field_size - 1)));
    field.resize(std::size_t(name_field_size), '\0');
    return write_at(name_offset, field.data(), field.size());
}

bool ItemFile::write_body(std::int64_t offset, const char* bytes, std::size_t count) {
    return write_at(headsize_ + offset, bytes, count);
}

// Leaves the recorded size alone; if that is now too large, the next `open` lowers it.
bool ItemFile::truncate_body(std::int64_t length) {
    return fd_ >= 0 && ::ftruncate(fd_, headsize_ + length) == 0;
}

bool ItemFile::copy_body(int out_fd, std::int64_t length,
                         const std::function<bool()>& keep_going) const {
    // In the kernel where it can, which halves the copying of a large body.
    constexpr std::int64_t piece_size = 64 << 20;
    // Shared by both loops: where the kernel copy stops short, the buffered copy carries on from
    // the same byte. A body of 100 MiB is asked for as 64 and then 36 MiB, with `keep_going`
    // consulted before each piece. If that ends the first loop, the second asks once more before
    // it copies anything.
    std::int64_t done = 0;
    while (done < length && keep_going()) {
        loff_t from = headsize_ + done;
        loff_t to = done;
        const ssize_t copied = ::copy_file_range(
            fd_, &from, out_fd, &to, std::size_t(std::min(length - done, piece_size)), 0);
        if (copied <= 0)
            break;
        done += copied;
    }
    std::vector<char> buffer;
    while (done < length && keep_going()) {
        buffer.resize(std::size_t(1) << 20);
        const auto piece = std::size_t(std::min<std::int64_t>(length - done, buffer.size()));
        if (!read_all(fd_, headsize_ + done, buffer.data(), piece) ||
            !write_all(out_fd, done, buffer.data(), piece))
            return false;
        done += std::int64_t(piece);
    }
    return done == length;
}

} // namespace drovane
