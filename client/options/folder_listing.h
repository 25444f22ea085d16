#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The names of the ordinary files of `folder` whose names match `pattern`
// without regard to letter case, as the runtime's list box lists a folder:
// no folders, and no file that is read-only (its owner may not write it),
// hidden (its name starts with a dot) or a system file (not a regular
// file). A missing folder lists nothing. `order` is QDir::Unsorted for the
// order in which the folder delivers its entries.
QStringList ordinary_files(const QString& folder, const QString& pattern, QDir::SortFlags order);
