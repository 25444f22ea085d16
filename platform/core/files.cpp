/*
 * Wraps Qt's file classes in plain functions that report failure by their result, such as -1,
 * false or an empty value. Opened files live in one map from number to device, guarded by a mutex:
 * opening adds an entry, reading and writing look it up, and closing takes it out. Appending works
 * on the file itself, whereas replacing goes through a QSaveFile that takes the old file's place
 * only in commit().
 */
#include "platform/core/files.h"

#include "platform/core/shutdown.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <map>
#include <memory>

bool file_exists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool file_delete(const QString& path) {
    return QFile::remove(path);
}

bool directory_exists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

int create_directory(const QString& path) {
    if (path.isEmpty())
        return -1;
    // mkpath also succeeds when the folder is already there.
    return QDir().mkpath(path) ? 1 : -1;
}

qint64 file_length(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

QString current_directory() {
    QString path = QDir::currentPath();
    // Only the root folder comes with its slash already, and must not become "//".
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// Read from the system, as the application object does, so that a program
// may ask before it has made one.
QString program_directory() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/';
}

bool same_directory(const QString& one, const QString& other) {
    const QString canonical = QFileInfo(one).canonicalFilePath();
    // A path that does not exist has an empty canonical form, so two missing folders do not count
    // as the same.
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

namespace {

// Never destroyed: a thread may still ask for a file after main, and finds
// none. The files still open are closed as the program ends its parts.
QMutex& open_files_mutex = *new QMutex;
auto& open_files = *new std::map<int, std::unique_ptr<QFileDevice>>;
int last_file_number = 0;

// The files are swapped out under the lock and closed after it is released. A replacing write not
// yet closed is dropped here, and the old file stays.
void close_open_files() {
    std::map<int, std::unique_ptr<QFileDevice>> closing;
    {
        QMutexLocker lock(&open_files_mutex);
        closing.swap(open_files);
    }
}

int remember(std::unique_ptr<QFileDevice> device) {
    // A static's initializer runs once, so the closing is registered with the first file opened
    // and not again.
    static const bool closed_at_end =
        (platform::end_with_program(platform::LongLivedPart::open_files, close_open_files), true);
    (void)closed_at_end;
    QMutexLocker lock(&open_files_mutex);
    // Numbers start at 1 and are not handed out again, so a closed number stays invalid rather
    // than naming a later file.
    const int number = ++last_file_number;
    open_files[number] = std::move(device);
    return number;
}

QFileDevice* device_of(int number) {
    QMutexLocker lock(&open_files_mutex);
    const auto found = open_files.find(number);
    return found == open_files.end() ? nullptr : found->second.get();
}

// QSaveFile writes through a buffer and may report a failed flush only in
// error(); such a file must never replace the old one.
bool commit(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        // After cancelWriting, commit discards the temporary file instead of renaming it.
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace

int file_open(const QString& path, FileAccess access) {
    auto file = std::make_unique<QFile>(path);
    // Append also creates a file that is missing; Read fails on one.
    const auto mode = access == FileAccess::Read ? QIODevice::ReadOnly : QIODevice::Append;
    if (path.isEmpty() || !file->open(mode))
        return -1;
    return remember(std::move(file));
}

int file_open_we(const QString& path, WriteMode mode) {
    if (mode == WriteMode::Append)
        return file_open(path, FileAccess::Write);
    auto file = std::make_unique<QSaveFile>(path);
    if (path.isEmpty() || !file->open(QIODevice::WriteOnly))
        return -1;
    return remember(std::move(file));
}

qint64 file_read(int number, QByteArray& piece) {
    QFileDevice* device = device_of(number);
    if (!device)
        return -1;
    piece = device->read(file_read_piece);
    // A file of 40000 bytes gives 32765, then 7235, then -100; an empty file gives -100 at once. A
    // failed read looks like the end too.
    return piece.isEmpty() ? -100 : piece.size();
}

qint64 file_write(int number, const QByteArray& bytes) {
    QFileDevice* device = device_of(number);
    if (!device)
        return -1;
    // The count is of bytes taken, which may still sit in the buffer; whether they reached the
    // file shows in file_close.
    return device->write(bytes);
}

qint64 file_write(int number, const QString& text) {
    return file_write(number, text.toUtf8());
}

int file_close(int number) {
    std::unique_ptr<QFileDevice> device;
    {
        QMutexLocker lock(&open_files_mutex);
        const auto found = open_files.find(number);
        if (found == open_files.end())
            return -1;
        // Taken out of the map under the lock, so a second close of the same number finds nothing
        // and gives -1.
        device = std::move(found->second);
        open_files.erase(found);
    }
    // A QSaveFile must be finished by commit and does not allow close, so it has to be handled
    // before the lines below.
    if (auto* save_file = dynamic_cast<QSaveFile*>(device.get()))
        return commit(*save_file) ? 1 : -1;
    const bool flushed = device->error() == QFileDevice::NoError && device->flush();
    device->close();
    return flushed ? 1 : -1;
}

bool write_file_atomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A failed write is noticed by commit, which checks the device's error.
    file.write(bytes);
    return commit(file);
}

// A file that cannot be opened and an empty one give the same empty result.
QByteArray read_whole_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString find_file_ignoring_case(const QString& folder, const QString& name) {
    // An empty name would otherwise match the folder itself.
    if (name.isEmpty())
        return {};
    QDir dir(folder);
    const QString exact = dir.filePath(name);
    // An exact match wins over names differing in case; among several of those, the first one
    // listed is taken.
    if (QFileInfo::exists(exact))
        return exact;
    for (const QString& entry :
         dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}
