#pragma once

#include <QImage>
#include <QString>

// Writes the image as a GIF file (Qt reads GIF but cannot write it). Pixels
// whose alpha is below half are transparent; the others take the nearest of
// at most 255 colours.
bool write_gif(const QImage& image, const QString& path);
