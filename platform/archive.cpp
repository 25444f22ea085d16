/*
 * Unpacks zip archives with libzip in two passes: checked_entries turns the archive's directory
 * into a list of Entry records or refuses it, and unpack then writes from that list through
 * write_entry. Names in the list are already cleaned, so the second pass joins them to the target
 * without looking again. Replacing a whole folder builds on the plain unpack: it fills a temporary
 * sibling, then swaps it in by renaming. No state is shared between calls; the open archive is
 * handed down as a parameter.
 */
#include "platform/archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace {

// Archives are only read here, so closing by discarding loses nothing. unique_ptr skips this call
// for a null handle, which is how a failed open is passed on.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Entries are read back by index, not by name, so two entries of one name each yield their own
// content and the later one replaces the earlier.
struct Entry {
    zip_uint64_t index;
    QString relative; // below the target, "/" between folders
    bool folder;
};

Archive open_archive(const QString& path) {
    int error = 0;
    return Archive(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
}

bool is_link(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // Entries made on Unix keep the file mode in the upper 16 bits: 0xA1FF0000 shifted gives
    // 0xA1FF, and masked with S_IFMT 0xA000, which is S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// The entry's name below the target, or nothing when it would leave it.
std::optional<QString> relative_name(QString name) {
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool drive = name.size() >= 2 && name[0].isLetter() && name[1] == QLatin1Char(':');
    if (name.startsWith(QLatin1Char('/')) || drive)
        return std::nullopt;
    // Cleaning works out the inner ".." steps before the test: "a/../b" becomes "b" and passes,
    // while "a\..\..\b" becomes "../b" and is refused.
    const QString clean = QDir::cleanPath(name);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return std::nullopt;
    return clean;
}

// Whether the entry's path below `target` passes through a link already
// there; a write would then land wherever the link points.
bool crosses_link(const QString& target, const QString& relative) {
    QString path = target;
    // For "a/b/c" this looks at a, a/b and a/b/c below the target. The last part counts too, since
    // opening a file for writing follows a link. Parts that don't exist yet are no links and pass.
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        path += QLatin1Char('/') + part;
        if (QFileInfo(path).isSymLink())
            return true;
    }
    return false;
}

// Every entry to unpack, or nothing when one of them is refused.
std::optional<std::vector<Entry>> checked_entries(zip_t* archive, const QString& target) {
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        const char* raw = zip_get_name(archive, index, 0);
        if (!raw || is_link(archive, index))
            return std::nullopt;
        const QString name = QString::fromUtf8(raw);
        const std::optional<QString> relative = relative_name(name);
        if (!relative || crosses_link(target, *relative))
            return std::nullopt;
        // Names such as "./" or "a/.." come down to the target itself, which decomAllFile creates
        // anyway.
        if (*relative == QLatin1String("."))
            continue;
        // Cleaning has dropped the final "/" from the relative name, so only the stored name still
        // tells a folder from a file.
        entries.push_back({index, *relative, name.endsWith(QLatin1Char('/'))});
    }
    return entries;
}

bool write_entry(zip_t* archive, zip_uint64_t index, const QString& path) {
    // An archive may hold "a/b.txt" without an entry for "a", or list it later, so the parent
    // folders are made here.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    if (!entry)
        return false;
    QFile file(path);
    // Stays true only if the file opens, each piece is written in full and reading ends with 0,
    // not an error. An empty entry ends at once and leaves an empty file.
    bool whole = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    char buffer[65536];
    while (whole) {
        // A damaged entry fails here, at the latest when its checksum is
        // compared after the last piece.
        const zip_int64_t got = zip_fread(entry, buffer, sizeof buffer);
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        whole = file.write(buffer, got) == got;
    }
    zip_fclose(entry);
    // QFile buffers its writes, so a full disk may show only at this flush.
    return file.flush() && whole;
}

int unpack(zip_t* archive, const std::vector<Entry>& entries, const QString& target) {
    for (const Entry& entry : entries) {
        const QString path = target + QLatin1Char('/') + entry.relative;
        const bool written =
            entry.folder ? QDir().mkpath(path) : write_entry(archive, entry.index, path);
        if (!written)
            return -2;
    }
    return 1;
}

// Without this, "packs/one/" would give QFileInfo an empty file name, and unpack_replacing_folder
// builds its temporary names from that.
QString without_final_slash(const QString& folder) {
    return QDir::cleanPath(folder);
}

} // namespace

int decomAllFile(const QString& archive, const QString& folder) {
    const Archive opened = open_archive(archive);
    if (!opened)
        return 0;
    const QString target = without_final_slash(folder);
    const std::optional<std::vector<Entry>> entries = checked_entries(opened.get(), target);
    if (!entries)
        return -1;
    if (!QDir().mkpath(target))
        return -2;
    return unpack(opened.get(), *entries, target);
}

int extract_archive_entry(const QString& archive, const QString& entry, const QString& file) {
    const Archive opened = open_archive(archive);
    if (!opened)
        return 0;
    const zip_int64_t index = zip_name_locate(opened.get(), entry.toUtf8().constData(), 0);
    // The output path comes from the caller, not from the archive, so the entry's name needs no
    // check; only a link at the final path is refused.
    if (index < 0 || is_link(opened.get(), zip_uint64_t(index)) || QFileInfo(file).isSymLink())
        return -1;
    return write_entry(opened.get(), zip_uint64_t(index), file) ? 1 : -2;
}

int unpack_replacing_folder(const QString& archive, const QString& folder) {
    const QFileInfo target(without_final_slash(folder));
    const QDir parent = target.dir();
    // For "packs/one" the temporary folders are "packs/.one.unpacking-" and "packs/.one.replaced-"
    // plus a random ending. Being siblings of the target, they can normally be renamed into place
    // without copying.
    const QString hidden = parent.filePath(QLatin1Char('.') + target.fileName());
    if (!parent.mkpath(QStringLiteral(".")))
        return -2;
    QTemporaryDir fresh(hidden + QStringLiteral(".unpacking-XXXXXX"));
    if (!fresh.isValid())
        return -2;
    // On failure the early return destroys `fresh`, which removes whatever was unpacked so far.
    const int unpacked = decomAllFile(archive, fresh.path());
    if (unpacked != 1)
        return unpacked;

    // The old folder is moved aside first, so that it can be put back if
    // the new one cannot take its place.
    QTemporaryDir aside(hidden + QStringLiteral(".replaced-XXXXXX"));
    if (!aside.isValid())
        return -2;
    const std::filesystem::path old = QFile::encodeName(target.filePath()).toStdString();
    const std::filesystem::path moved =
        QFile::encodeName(aside.filePath(QStringLiteral("old"))).toStdString();
    // exists() follows links and is false for one that points nowhere, yet such a link still
    // occupies the name and has to be moved aside.
    const bool had_old = target.exists() || target.isSymLink();
    std::error_code error;
    if (had_old) {
        std::filesystem::rename(old, moved, error);
        if (error)
            return -2;
    }
    std::filesystem::rename(QFile::encodeName(fresh.path()).toStdString(), old, error);
    if (error) {
        if (had_old)
            std::filesystem::rename(moved, old, error);
        return -2;
    }
    fresh.setAutoRemove(false);
    // Links in the old folder go as links; what they point to stays.
    std::filesystem::remove_all(moved, error);
    return 1;
}
