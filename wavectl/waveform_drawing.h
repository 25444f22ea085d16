#pragma once

#include "wavectl/wave_format.h"

#include <QByteArray>
#include <QColor>
#include <QPainter>
#include <QRect>

namespace sonarik {

// A vertical gradient over `area`: row i has the top colour plus i / height
// of the way to the bottom colour, each component truncated.
void draw_gradient(QPainter& painter, const QRect& area, QColor top, QColor bottom);

// The waveform of `data` over `area` in `color`: one line per pixel column
// around an axis, or two lanes for two channels. Column x shows frame
// x × frames / width; a sound shorter than the width shows each frame once,
// frame k in column k × width / frames.
// Lines stop short of their end point, as the system's lines do.
void draw_wave(QPainter& painter, const QRect& area, const WaveFormatRecord& format,
               const QByteArray& data, QColor color);

} // namespace sonarik
