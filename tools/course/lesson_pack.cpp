/*
 * Packs data into zip archives with libzip. write_pack reads a folder's files into a list of names
 * and bytes and hands it to write_zip, which adds them one by one and writes the archive on
 * closing. Failures come back as false, with no reason given.
 */
#include "tools/course/lesson_pack.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <zip.h>

namespace course {
namespace {

constexpr time_t entry_time = 946684800; // 2000-01-01 00:00 UTC

} // namespace

bool write_zip(const QString& path, const ZipEntries& entries, ZipMethod method) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, bytes] : entries) {
        // The archive reads the buffers when it is closed, from `entries`.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            // The archive takes over a source only when the add succeeds, so a failed one is still
            // ours to free.
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // One fixed time, so that the same entries give the same archive.
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip_file_set_mtime(archive, entry, entry_time, 0) < 0 ||
            (method == ZipMethod::store &&
             zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0) < 0)) {
            zip_discard(archive);
            return false;
        }
    }
    if (zip_close(archive) == 0)
        return true;
    // A failed close leaves the archive open, so it has to be discarded to release it.
    zip_discard(archive);
    return false;
}

bool write_pack(const QString& folder, const QString& pack) {
    QStringList names;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names.append(QDir(folder).relativeFilePath(files.next()));
    // The iterator promises no order; sorting keeps equal folders giving equal packs.
    names.sort();

    ZipEntries entries;
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        entries.emplace_back(name, file.readAll());
    }
    if (write_zip(pack, entries))
        return true;
    // An unreadable file returns earlier, before an older pack is touched.
    QFile::remove(pack);
    return false;
}

} // namespace course
