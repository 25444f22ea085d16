// The download item file: any bytes either open as an item or are refused;
// an opened item's fields are usable, its patches read back, and an item
// created from its description reads back the same description.
// Input: the item file's bytes.
#include "download/item_file.h"
#include "download/source_line.h"
#include "fuzz/scratch_folder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using drovane::DownState;
using drovane::ItemFile;

std::string scratch_path(const char* name) {
    return (scratch_folder() + u'/' + QString::fromLatin1(name)).toStdString();
}

std::int64_t file_size(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

void check_fields(const DownState& info, std::int64_t size) {
    require(drovane::is_safe_file_id(info.src.packageid, true));
    require(drovane::is_safe_file_id(info.src.itemid, false));
    require(info.headsize >= 0 && info.downsize >= 0);
    require(info.downsize == 0 || info.headsize + std::int64_t(info.downsize) <= size);
    require(info.dfilename.size() < std::size_t(ItemFile::name_field_size) + 1);
    require(info.dfilename.find('\0') == std::string::npos);
}

// The header's patches land where the next open reads them.
void check_patches(const std::string& path, const DownState& info) {
    DownState patched;
    {
        ItemFile file;
        require(ItemFile::open(path, patched, file) == 1);
        const std::string name = info.url.substr(0, 60);
        require(file.patch_filesize(info.filesize ^ 0x5a5a) && file.patch_dfilename(name) &&
                file.patch_downsize(0));
    }
    ItemFile file;
    require(ItemFile::open(path, patched, file) == 1);
    const std::string name = info.url.substr(0, std::size_t(ItemFile::name_field_size - 1));
    require(patched.filesize == (info.filesize ^ 0x5a5a) && patched.downsize == 0);
    require(patched.dfilename == name.substr(0, name.find('\0')));
    require(patched.url == info.url && patched.src.itemid == info.src.itemid);
}

// An item made afresh from the description reads back with it. An item id
// too long for a file name cannot be created.
void check_created(const DownState& info) {
    constexpr std::size_t longest_file_name = 255;
    if (info.src.itemid.size() + 5 > longest_file_name)
        return;
    // Item ids are bytes, not always UTF-8: the file goes by its own name.
    const std::string folder = scratch_path("created/");
    ::mkdir(folder.c_str(), 0700);
    const std::string path = ItemFile::create(folder, info.url, info.src);
    require(!path.empty());
    const struct Removal {
        const std::string& path;
        ~Removal() { ::unlink(path.c_str()); }
    } removal{path};
    DownState created;
    ItemFile file;
    require(ItemFile::open(path, created, file) == 1);
    require(created.url == info.url && created.src.packageid == info.src.packageid &&
            created.src.itemid == info.src.itemid && created.src.itemname == info.src.itemname &&
            created.src.orderid == info.src.orderid);
    require(created.filesize == 0 && created.downsize == 0 && created.dfilename.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path =
        scratch_file(QStringLiteral("item.vxdt"), input_bytes(data, size)).toStdString();
    DownState info;
    {
        ItemFile file;
        const int opened = ItemFile::open(path, info, file);
        require(opened == 1 || opened == -1);
        require(file.is_open() == (opened == 1));
        if (opened != 1)
            return 0;
    }
    check_fields(info, file_size(path));
    check_patches(path, info);
    check_created(info);
    return 0;
}
