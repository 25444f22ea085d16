#pragma once

#include <QImage>
#include <QString>
#include <vector>

// Writes an icon group: one icon file that holds every image, each kept whole
// with its alpha as PNG, in the order given. Images are at most 256 pixels a
// side.
bool write_icon_group(const std::vector<QImage>& images, const QString& path);
