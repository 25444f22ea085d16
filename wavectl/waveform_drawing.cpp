/*
 * Paints with one-pixel fillRect strips: rows for the gradient and the axes, columns for the
 * samples. draw_wave draws the axes first, then maps pixel columns to frames, has sample_value
 * turn stored bytes into a fraction of full scale, and passes that, scaled to a pixel count, to
 * vertical_line. Nothing is kept between calls.
 */
#include "wavectl/waveform_drawing.h"

#include <QtEndian>
#include <cmath>

namespace sonarik {

namespace {

// Truncates toward zero and keeps the low eight bits, so QColor gets 0 to 255. From 0 with step
// 2.55, row 50 gives 127.5 and so 127.
int component(int from, double step, int row) {
    return static_cast<int>(from + row * step) & 0xFF;
}

// The sample at `offset` as a value from -1 up to 1; none when the data ends
// before it.
std::optional<double> sample_value(const QByteArray& data, qsizetype offset, bool wide) {
    if (offset < 0 || offset + (wide ? 2 : 1) > data.size())
        return std::nullopt;
    if (wide)
        return qFromLittleEndian<qint16>(data.constData() + offset) / 32768.0;
    // Eight-bit samples are unsigned with silence at 128: 192 gives 0.5, 0 gives -1.
    return (static_cast<unsigned char>(data[offset]) - 128) / 128.0;
}

// The system's line from (x, centre - half) to (x, centre + half), which
// leaves out its end point.
void vertical_line(QPainter& painter, const QRect& area, int x, int centre, int half,
                   QColor color) {
    if (half == 0)
        return;
    // The end point left out is the bottom row for a positive half and the top row for a negative
    // one. Around centre 50, half 25 fills rows 25 to 74 and half -25 rows 26 to 75, both 50
    // pixels.
    const int from = half > 0 ? centre - half : centre + half + 1;
    const int to = half > 0 ? centre + half - 1 : centre - half;
    painter.fillRect(QRect(area.left() + x, area.top() + from, 1, to - from + 1), color);
}

void axis(QPainter& painter, const QRect& area, int y, QColor color) {
    painter.fillRect(QRect(area.left(), area.top() + y, area.width(), 1), color);
}

} // namespace

void draw_gradient(QPainter& painter, const QRect& area, QColor top, QColor bottom) {
    const int height = area.height();
    if (height <= 0)
        return;
    const double red = double(bottom.red() - top.red()) / height;
    const double green = double(bottom.green() - top.green()) / height;
    const double blue = double(bottom.blue() - top.blue()) / height;
    for (int row = 0; row < height; ++row) {
        const QColor color(component(top.red(), red, row), component(top.green(), green, row),
                           component(top.blue(), blue, row));
        painter.fillRect(QRect(area.left(), area.top() + row, area.width(), 1), color);
    }
}

void draw_wave(QPainter& painter, const QRect& area, const WaveFormatRecord& format,
               const QByteArray& data, QColor color) {
    if (format.block_align == 0)
        return;
    const qsizetype width = area.width();
    const int height = area.height();
    // A partial frame at the end of the data is dropped by the division.
    const qsizetype frames = data.size() / format.block_align;
    const bool wide = format.bits_per_sample == 16;
    const bool two_lanes = format.channels == 2;
    const int lane = two_lanes ? height / 4 : height / 2;
    axis(painter, area, lane, color);
    if (two_lanes)
        axis(painter, area, 3 * lane, color);
    // Whole numbers throughout: a step in real numbers gathers rounding
    // errors that show a frame twice and skip the next.
    const bool short_sound = frames < width;
    // With no frames or no width this is 0, so the loop never divides by either.
    const qsizetype lines = short_sound ? frames : width;
    for (qsizetype i = 0; i < lines; ++i) {
        const qsizetype frame = short_sound ? i : i * frames / width;
        const int column = static_cast<int>(short_sound ? i * width / frames : i);
        const qsizetype start = frame * format.block_align;
        if (two_lanes) {
            const auto left = sample_value(data, start, wide);
            const auto right = sample_value(data, start + (wide ? 2 : 1), wide);
            if (!left || !right)
                break;
            vertical_line(painter, area, column, lane, static_cast<int>(2 * lane * *left), color);
            vertical_line(painter, area, column, 3 * lane, static_cast<int>(2 * lane * *right),
                          color);
        } else {
            const auto value = sample_value(data, start, wide);
            if (!value)
                break;
            // Mono 16-bit samples are drawn at twice the scale of 8-bit ones: at height 100, a
            // value of 0.25 reaches 25 pixels each side of the axis.
            const double scale = wide ? 2 * lane : lane;
            vertical_line(painter, area, column, lane, static_cast<int>(scale * *value), color);
        }
    }
}

} // namespace sonarik
