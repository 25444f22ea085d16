// A stand-in for a program that others start: writes what it was started
// with to a file, renamed into place only when complete: a line
// "descriptors:" with the number of each descriptor it holds, then its
// whole environment as the system handed it over, byte for byte
// (/proc/self/environ: each entry ends in NUL). The file is its argument;
// started as the desktop's opener with an address, the address's fragment
// names the file, in the folder of the program's own file.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

std::string descriptors() {
    std::string numbers;
    DIR* listing = opendir("/proc/self/fd");
    if (!listing)
        return " unknown";
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != dirfd(listing))
            numbers += std::string(" ") + entry->d_name;
    }
    closedir(listing);
    return numbers;
}

std::string environment() {
    std::ifstream in("/proc/self/environ", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string report_file(const std::string& argument) {
    const std::string::size_type fragment = argument.find('#');
    if (fragment == std::string::npos)
        return argument;
    char own[PATH_MAX] = {};
    if (readlink("/proc/self/exe", own, sizeof own - 1) < 0)
        return {};
    const std::string path(own);
    return path.substr(0, path.rfind('/') + 1) + argument.substr(fragment + 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 64;
    // Listed first, before this program opens anything of its own.
    const std::string report = "descriptors:" + descriptors() + '\n' + environment();
    const std::string file = report_file(argv[1]);
    const std::string part = file + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (!out)
        return 1;
    const bool written = std::fwrite(report.data(), 1, report.size(), out) == report.size();
    return std::fclose(out) == 0 && written && std::rename(part.c_str(), file.c_str()) == 0 ? 0 : 1;
}
