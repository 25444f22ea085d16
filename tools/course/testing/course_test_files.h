#pragma once

// What the course tests compare: the files of a folder and the entries of a
// pack, each as relative name to content, and the rows of a list file.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <map>
#include <zip.h>

using FileTree = std::map<QString, QByteArray>;

inline QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline FileTree files_under(const QString& folder) {
    FileTree tree;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        tree[QDir(folder).relativeFilePath(path)] = file_bytes(path);
    }
    return tree;
}

// The pack unpacked in memory, as an unpacker would write it out.
inline FileTree pack_entries(const QString& pack) {
    FileTree tree;
    zip_t* archive = zip_open(QFile::encodeName(pack).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return tree;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_file_t* entry = zip_fopen_index(archive, i, 0);
        if (!entry || zip_stat_index(archive, i, 0, &stat) != 0)
            break;
        QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
        zip_fread(entry, bytes.data(), stat.size);
        zip_fclose(entry);
        tree[QString::fromUtf8(stat.name)] = bytes;
    }
    zip_close(archive);
    return tree;
}

// The rows of a tab-separated list with CR LF line ends.
inline QList<QStringList> list_rows(const QString& path) {
    QList<QStringList> rows;
    const QString text = QString::fromUtf8(file_bytes(path));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows.append(line.split(u'\t'));
    return rows;
}
