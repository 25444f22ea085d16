/*
 * Lets QDir match and sort, then drops entries that are not regular files or that their owner may
 * not write, keeping the order.
 */
#include "client/options/folder_listing.h"

#include <QFileInfo>

QStringList ordinary_files(const QString& folder, const QString& pattern, QDir::SortFlags order) {
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList({pattern}, QDir::Files, order);
    for (const QFileInfo& entry : entries)
        if (entry.isFile() && entry.permission(QFile::WriteOwner))
            names << entry.fileName();
    return names;
}
