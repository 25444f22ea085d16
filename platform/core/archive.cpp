#include "platform/core/archive.h"

#include "platform/core/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct Entry {
    zip_uint64_t index;
    QString relative; // below the target, "/" between folders
    bool folder;
    std::int64_t size; // as the archive says
};

// Bytes unpacked and packed, as the archive says.
struct Sizes {
    std::int64_t size;
    std::int64_t packed;
};

// Whether `sizes` above `floor` hold more per packed byte than `limits` allow.
bool past_ratio(const Sizes& sizes, std::int64_t floor, const UnpackLimits& limits) {
    return sizes.size > floor &&
           sizes.size / std::max<std::int64_t>(limits.most_ratio, 1) > sizes.packed;
}

// 1 with the entry's sizes as the archive says in `sizes`; unpack_damaged
// when the archive does not say them, unpack_too_large when they exceed what
// `limits` allow of one entry.
int allowed_sizes(zip_t* archive, zip_uint64_t index, const UnpackLimits& limits, Sizes& sizes) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        !(stat.valid & ZIP_STAT_COMP_SIZE))
        return unpack_damaged;
    if (stat.size > zip_uint64_t(limits.most_bytes) ||
        stat.comp_size > zip_uint64_t(limits.most_bytes))
        return unpack_too_large;
    sizes = {std::int64_t(stat.size), std::int64_t(stat.comp_size)};
    return past_ratio(sizes, UnpackLimits::ratio_floor, limits) ? unpack_too_large : 1;
}

Archive open_archive(const QString& path) {
    int error = 0;
    return Archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
}

// The result for an archive that did not open: one that starts as a zip
// archive is a damaged one (a download cut short, say).
int unopened_result(const QString& path) {
    return is_zip_archive(path) ? unpack_damaged : 0;
}

bool is_link(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The entry's name below the target, or nothing when it would leave it.
std::optional<QString> relative_name(QString name) {
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool drive = name.size() >= 2 && name[0].isLetter() && name[1] == QLatin1Char(':');
    if (name.startsWith(QLatin1Char('/')) || drive)
        return std::nullopt;
    const QString clean = QDir::cleanPath(name);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return std::nullopt;
    return clean;
}

// Whether the entry's path below `target` passes through a link already
// there; a write would then land wherever the link points.
bool crosses_link(const QString& target, const QString& relative) {
    QString path = target;
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

// The longest name of a file or folder and the longest path, in bytes, that
// the file system of `target` (or of the nearest folder above it) takes.
struct NameLimits {
    long name;
    long path;
};

NameLimits name_limits(const QString& target) {
    QFileInfo existing(target);
    while (!existing.isDir() && !existing.isRoot())
        existing = QFileInfo(existing.absolutePath());
    const QByteArray folder = QFile::encodeName(existing.absoluteFilePath());
    const long name = ::pathconf(folder.constData(), _PC_NAME_MAX);
    const long path = ::pathconf(folder.constData(), _PC_PATH_MAX);
    return {name > 0 ? name : NAME_MAX, path > 0 ? path : PATH_MAX};
}

bool name_fits(const NameLimits& limits, const QString& target, const QString& relative) {
    const QString path = QFileInfo(target).absoluteFilePath() + QLatin1Char('/') + relative;
    if (QFile::encodeName(path).size() >= limits.path)
        return false;
    const QStringList parts = relative.split(QLatin1Char('/'));
    return std::all_of(parts.begin(), parts.end(), [&](const QString& part) {
        return QFile::encodeName(part).size() <= limits.name;
    });
}

// Whether the name below the target starts with one of `left_out`, in any
// letter case.
bool is_left_out(const QString& relative, const QStringList& left_out) {
    const QString first = relative.section(QLatin1Char('/'), 0, 0);
    return std::any_of(left_out.begin(), left_out.end(), [&](const QString& name) {
        return first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Orders names as their folders nest: "/" before any other character, so
// that a folder's names follow it with no other name between.
bool nested_before(const Entry& one, const Entry& other) {
    const QString& a = one.relative;
    const QString& b = other.relative;
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype at = 0; at < common; ++at) {
        if (a[at] == b[at])
            continue;
        if (a[at] == QLatin1Char('/') || b[at] == QLatin1Char('/'))
            return a[at] == QLatin1Char('/');
        return a[at] < b[at];
    }
    return a.size() < b.size();
}

// Sorts `entries` as their folders nest and counts the files and folders
// they make, the folders their names pass through included: 1, or
// unpack_too_large past `limits`, or unpack_unwritable_name when one name is
// both a file and a folder ("a" and "a/b"), which no unpack could write. Two
// entries of one name and kind are one file, as the later replaces the
// earlier.
int shaped_entries(std::vector<Entry>& entries, const UnpackLimits& limits) {
    // Stable, so that of two entries of one name the archive's later wins.
    std::stable_sort(entries.begin(), entries.end(), nested_before);
    std::int64_t made = 0;
    const Entry* previous = nullptr;
    QStringList previous_parts;
    for (const Entry& entry : entries) {
        const QStringList parts = entry.relative.split(QLatin1Char('/'));
        qsizetype shared = 0;
        while (shared < parts.size() && shared < previous_parts.size() &&
               parts[shared] == previous_parts[shared])
            ++shared;
        if (previous && shared == previous_parts.size()) {
            const bool below = parts.size() > shared;
            if (below ? !previous->folder : previous->folder != entry.folder)
                return unpack_unwritable_name;
        }
        made += parts.size() - shared;
        if (made > limits.most_entries)
            return unpack_too_large;
        previous = &entry;
        previous_parts = parts;
    }
    return 1;
}

// 1 with every entry to unpack in `entries`, or the result that refuses the
// archive, for the first entry refused. Entries named as one of `left_out`
// are checked like any other but not unpacked.
int checked_entries(zip_t* archive, const QString& target, const UnpackLimits& limits,
                    const QStringList& left_out, std::vector<Entry>& entries) {
    Sizes total{0, 0};
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0)
        return unpack_damaged;
    if (count > limits.most_entries)
        return unpack_too_large;
    const NameLimits longest = name_limits(target);
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        const char* raw = zip_get_name(archive, index, 0);
        if (!raw)
            return unpack_damaged;
        // Older tools write "\" between folders, and after a folder's name.
        const QString name = QString::fromUtf8(raw).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const std::optional<QString> relative = relative_name(name);
        if (is_link(archive, index) || !relative || crosses_link(target, *relative))
            return unpack_outside;
        if (relative->isEmpty() || !name_fits(longest, target, *relative))
            return unpack_unwritable_name;
        if (relative->count(QLatin1Char('/')) >= limits.most_depth)
            return unpack_too_deep;
        Sizes sizes{0, 0};
        if (const int allowed = allowed_sizes(archive, index, limits, sizes); allowed != 1)
            return allowed;
        total.size += sizes.size;
        total.packed += sizes.packed;
        if (total.size > limits.most_bytes)
            return unpack_too_large;
        if (*relative == QLatin1String(".") || is_left_out(*relative, left_out))
            continue;
        entries.push_back({index, *relative, name.endsWith(QLatin1Char('/')), sizes.size});
    }
    if (past_ratio(total, UnpackLimits::pack_ratio_floor, limits))
        return unpack_too_large;
    return shaped_entries(entries, limits);
}

// 1, or the result for the whole archive: unpack_damaged when the entry
// cannot be read or holds more than `size` bytes, unpack_not_written when it
// cannot be written.
int write_entry(zip_t* archive, zip_uint64_t index, const QString& path, std::int64_t size) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        return unpack_not_written;
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return unpack_damaged;
    QFile file(path);
    int result = file.open(QIODevice::WriteOnly | QIODevice::Truncate) ? 1 : unpack_not_written;
    std::int64_t written = 0;
    char buffer[65536];
    while (result == 1) {
        // A damaged entry fails here, at the latest when its checksum is
        // compared after the last piece.
        const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
        if (got <= 0) {
            result = got == 0 ? 1 : unpack_damaged;
            break;
        }
        // The header's size is what the limits were checked against.
        if (got > size - written) {
            result = unpack_damaged;
            break;
        }
        written += got;
        if (file.write(buffer, got) != got)
            result = unpack_not_written;
    }
    zip_fclose(entry);
    const bool flushed = file.flush();
    return result == 1 && !flushed ? unpack_not_written : result;
}

int unpack(zip_t* archive, const std::vector<Entry>& entries, const QString& target) {
    for (const Entry& entry : entries) {
        const QString path = target + QLatin1Char('/') + entry.relative;
        const int written = entry.folder ? (QDir().mkpath(path) ? 1 : unpack_not_written)
                                         : write_entry(archive, entry.index, path, entry.size);
        if (written != 1)
            return written;
    }
    return 1;
}

QString without_final_slash(const QString& folder) {
    return QDir::cleanPath(folder);
}

std::filesystem::path fs_path(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A work folder beside the target, removed with what it holds unless kept.
class WorkFolder {
  public:
    // Made with the usual mode of a new folder (0777 less the umask).
    WorkFolder(const QString& prefix)
        : path_(prefix + QString::number(::getpid())),
          made_(::mkdir(QFile::encodeName(path_).constData(), 0777) == 0) {}
    ~WorkFolder() {
        std::error_code error;
        if (made_ && !kept_)
            std::filesystem::remove_all(fs_path(path_), error);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool made() const { return made_; }
    const QString& path() const { return path_; }
    void keep() { kept_ = true; }

  private:
    const QString path_;
    const bool made_;
    bool kept_ = false;
};

// Held while unpacks replace folders in one parent folder, so that each
// finds the work folders beside its target either its own or left by a
// killed unpack; the lock goes with the process.
class ParentLock {
  public:
    explicit ParentLock(const QString& parent)
        : fd_(::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
    }
    ~ParentLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ParentLock(const ParentLock&) = delete;
    ParentLock& operator=(const ParentLock&) = delete;

    bool held() const { return held_; }

  private:
    const int fd_;
    bool held_ = false;
};

// Removes the work folders of earlier unpacks of `hidden` (the target's name
// with a "." before it) that were killed before they could.
void remove_left_work_folders(const QDir& parent, const QString& hidden) {
    const QStringList names =
        parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!name.startsWith(hidden + QStringLiteral(".unpacking-")) &&
            !name.startsWith(hidden + QStringLiteral(".replaced-")))
            continue;
        std::error_code error;
        // A link goes as a link: what it points to stays.
        std::filesystem::remove_all(fs_path(parent.filePath(name)), error);
    }
}

// Puts `from` (a file, or a folder with everything in it) at `to`, where
// nothing may be yet: files are linked where the file system allows it and
// copied otherwise, so `from` stays whole until the new folder takes the old
// one's place. Links are left out, as an unpack never makes any.
bool carry_over(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(from, error);
    if (error)
        return false;
    if (std::filesystem::is_regular_file(status)) {
        std::filesystem::create_hard_link(from, to, error);
        if (error) {
            error.clear();
            std::filesystem::copy_file(from, to, error);
        }
        return !error;
    }
    if (!std::filesystem::is_directory(status))
        return true;
    if (!std::filesystem::create_directory(to, error))
        return false;
    for (const auto& entry : std::filesystem::directory_iterator(from, error))
        if (!carry_over(entry.path(), to / entry.path().filename()))
            return false;
    return !error;
}

// Carries what the folder `old` holds under the names `kept`, in any letter
// case, into the fresh folder under the names it had there, since what the
// learner made may have come to lie under another case (a list that names
// it so). The unpack left the archive's entries of those names out.
bool carry_kept_names(const QString& old, const QString& fresh, const QStringList& kept) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fs_path(old), error)) {
        const std::filesystem::path name = entry.path().filename();
        if (is_left_out(QFile::decodeName(name.c_str()), kept) &&
            !carry_over(entry.path(), fs_path(fresh) / name))
            return false;
    }
    return !error;
}

// Unpacks as decomAllFile does, leaving out the entries named as one of
// `left_out`.
int unpack_archive(const QString& archive, const QString& folder, const UnpackLimits& limits,
                   const QStringList& left_out) {
    const Archive opened = open_archive(archive);
    if (!opened)
        return unopened_result(archive);
    const QString target = without_final_slash(folder);
    std::vector<Entry> entries;
    const int checked = checked_entries(opened.get(), target, limits, left_out, entries);
    if (checked != 1)
        return checked;
    if (!QDir().mkpath(target))
        return unpack_not_written;
    return unpack(opened.get(), entries, target);
}

} // namespace

bool is_zip_archive(const QString& file) {
    QFile opened(file);
    return opened.open(QIODevice::ReadOnly) && opened.read(4) == QByteArray("PK\x03\x04", 4);
}

UnpackLimits read_unpack_limits(const QString& settings_file) {
    UnpackLimits limits;
    const auto read = [&](const char* key, std::int64_t& value) {
        bool number = false;
        const qint64 set = read_profile_string(settings_file, QStringLiteral("Unpack"),
                                               QString::fromLatin1(key), QString())
                               .toLongLong(&number);
        if (number && set > 0)
            value = set;
    };
    read("MostBytes", limits.most_bytes);
    read("MostRatio", limits.most_ratio);
    return limits;
}

int decomAllFile(const QString& archive, const QString& folder, const UnpackLimits& limits) {
    return unpack_archive(archive, folder, limits, {});
}

int extract_archive_entry(const QString& archive, const QString& entry, const QString& file,
                          const UnpackLimits& limits) {
    const Archive opened = open_archive(archive);
    if (!opened)
        return unopened_result(archive);
    const zip_int64_t index = zip_name_locate(opened.get(), entry.toUtf8().constData(), 0);
    if (index < 0 || is_link(opened.get(), zip_uint64_t(index)) || QFileInfo(file).isSymLink())
        return unpack_outside;
    Sizes sizes{0, 0};
    const int allowed = allowed_sizes(opened.get(), zip_uint64_t(index), limits, sizes);
    if (allowed != 1)
        return allowed;
    return write_entry(opened.get(), zip_uint64_t(index), file, sizes.size);
}

int unpack_replacing_folder(const QString& archive, const QString& folder,
                            const UnpackLimits& limits, const QStringList& kept) {
    const QFileInfo target(without_final_slash(folder));
    const QDir parent = target.dir();
    const QString hidden = QLatin1Char('.') + target.fileName();
    if (!parent.mkpath(QStringLiteral(".")))
        return unpack_not_written;
    const ParentLock lock(parent.path());
    if (lock.held())
        remove_left_work_folders(parent, hidden);
    WorkFolder fresh(parent.filePath(hidden + QStringLiteral(".unpacking-")));
    if (!fresh.made())
        return unpack_not_written;
    const int unpacked = unpack_archive(archive, fresh.path(), limits, kept);
    if (unpacked != 1)
        return unpacked;
    if (target.isDir() && !target.isSymLink() &&
        !carry_kept_names(target.filePath(), fresh.path(), kept))
        return unpack_not_written;

    // The old folder is moved aside first, so that it can be put back if
    // the new one cannot take its place.
    WorkFolder aside(parent.filePath(hidden + QStringLiteral(".replaced-")));
    if (!aside.made())
        return unpack_not_written;
    const std::filesystem::path old = fs_path(target.filePath());
    const std::filesystem::path moved = fs_path(aside.path() + QStringLiteral("/old"));
    const bool had_old = target.exists() || target.isSymLink();
    std::error_code error;
    if (had_old) {
        std::filesystem::rename(old, moved, error);
        if (error)
            return unpack_not_written;
    }
    std::filesystem::rename(fs_path(fresh.path()), old, error);
    if (error) {
        if (had_old)
            std::filesystem::rename(moved, old, error);
        return unpack_not_written;
    }
    fresh.keep();
    // Links in the old folder go as links (with the work folder); what they
    // point to stays.
    return 1;
}
