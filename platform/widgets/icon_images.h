#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// Every image of an icon or cursor file, each size it holds; a null icon when
// the file holds none.
QIcon load_icon_file(const QString& file);
// The image numbered `index` (from 0) of a file of one or more images; a null
// icon when there is no such image.
QIcon extract_icon(const QString& file, int index);
// The program's own icon: the one its windows show when they have none.
QIcon program_icon();

} // namespace platform
