#pragma once

#include <QByteArray>
#include <QString>

// The runtime's file operations. Paths use "/" and folder paths end in "/".

bool file_exists(const QString& path);
bool directory_exists(const QString& path);
// True when the file was there and is gone.
bool file_delete(const QString& path);
// Makes the whole path; 1 when the folder exists afterwards, -1 otherwise.
int create_directory(const QString& path);
// Size in bytes; -1 when the file is missing.
qint64 file_length(const QString& path);
// The process's current folder, ending in "/".
QString current_directory();
// The folder of the running program's own file, ending in "/".
QString program_directory();
// Whether two paths name the same existing folder, links resolved.
bool same_directory(const QString& one, const QString& other);

// File numbers, as the runtime hands them out (valid numbers are >= 1).
// Reading gives pieces of at most this many bytes.
constexpr qint64 file_read_piece = 32765;

enum class FileAccess { Read = 0, Write = 1 };
enum class WriteMode { Append = 0, Replace = 1 };

// Opens for reading or, with FileAccess::Write, for appending; -1 on failure.
int file_open(const QString& path, FileAccess access = FileAccess::Read);
// Opens for writing text. A replacing write only reaches the file when
// file_close succeeds, so a failed write never leaves half a file behind.
int file_open_we(const QString& path, WriteMode mode);
// The next piece of the file into `piece`; its byte count, -100 at the end,
// -1 for a bad file number.
qint64 file_read(int number, QByteArray& piece);
// Bytes written, or -1.
qint64 file_write(int number, const QString& text);
qint64 file_write(int number, const QByteArray& bytes);
// 1 when everything written has reached the file, -1 otherwise.
int file_close(int number);

// Replaces the file's content through a temporary file and a rename.
bool write_file_atomically(const QString& path, const QByteArray& bytes);
QByteArray read_whole_file(const QString& path);

// The entry of `folder` whose name equals `name` without regard to letter
// case; empty when there is none. Only for files the system finds that way.
QString find_file_ignoring_case(const QString& folder, const QString& name);
