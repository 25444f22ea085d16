#pragma once

#include <QString>
#include <QStringList>

// The entries directly in a folder, hidden ones too, split by what they
// are (a symbolic link counts as what it leads to; broken links and other
// kinds of entry are left out), each list in no particular order. Read in
// one pass without a file information object per entry, so that a folder
// of many thousands of entries costs little more than the system's listing.
struct FolderEntries {
    QStringList folders;
    QStringList files;
};
// Nothing for a folder that cannot be read.
FolderEntries folder_entries(const QString& folder);
