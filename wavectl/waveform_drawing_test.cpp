/*
 * Checks the drawing by rendering into an in-memory QImage and reading pixels back. Most waveform
 * tests go through drawn, which paints a black background and then the wave in pure green, and
 * column_height, which turns a column into a count of green pixels. Expected counts follow from
 * the truncating arithmetic of the drawing code, so a change in scale or rounding there shows up
 * here.
 */
#include "wavectl/waveform_drawing.h"

#include "wavectl/testing/pcm_samples.h"

#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using sonarik_testing::mono16;
using sonarik_testing::pcm16_samples;

const QColor line(0, 255, 0);

QImage drawn(int width, int height, const sonarik::WaveFormatRecord& format,
             const QByteArray& data) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    sonarik::draw_gradient(painter, image.rect(), Qt::black, Qt::black);
    sonarik::draw_wave(painter, image.rect(), format, data, line);
    return image;
}

// How many pixels of column x are the line's colour.
int column_height(const QImage& image, int x) {
    // The axis pixel lies inside any line drawn around it, so a line of half h counts 2h pixels,
    // not 2h + 1, and a silent column counts 1.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        painted += image.pixelColor(x, y) == line;
    return painted;
}

TEST(WaveformDrawing, TheGradientGoesFromTheTopColourTowardTheBottomOne) {
    QImage image(4, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    sonarik::draw_gradient(painter, image.rect(), Qt::black, QColor(255, 0, 0));
    // The step is 255 / 100 = 2.55, truncated per row: row 99 has 252.45 and so 252, since the
    // bottom colour itself is never reached.
    for (auto [row, red] : {std::pair{0, 0}, {1, 2}, {50, 127}, {99, 252}}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(image.pixelColor(2, row), QColor(red, 0, 0));
    }
    // Equal colours give a step of zero, so opposite corners must match.
    sonarik::draw_gradient(painter, image.rect(), QColor(10, 20, 30), QColor(10, 20, 30));
    EXPECT_EQ(image.pixelColor(0, 0), image.pixelColor(3, 99));
}

TEST(WaveformDrawing, AColumnShowsTheFrameAtItsShareOfTheSound) {
    // 600 frames in 300 columns: column x shows frame 2x, whose value grows
    // with its number.
    std::vector<qint16> values(600);
    for (int frame = 0; frame < 600; ++frame)
        values[frame] = static_cast<qint16>(frame * 50);
    const QImage image = drawn(300, 100, mono16, pcm16_samples(values));
    for (int x : {1, 10, 100, 299}) {
        SCOPED_TRACE(x);
        // Same truncation as the drawing: x = 1 gives 0 and leaves the axis pixel, x = 10 gives 3
        // and so 6 pixels, and x = 299 gives 91, whose 182 pixels are cut to the image height of
        // 100.
        const int half = static_cast<int>(2 * 50 * (2 * x * 50) / 32768.0);
        EXPECT_EQ(column_height(image, x), std::max(1, std::min(2 * half, 100)));
    }
}

TEST(WaveformDrawing, AShortSoundIsSpreadOverTheWidth) {
    const QImage image = drawn(300, 100, mono16, pcm16_samples(std::vector<qint16>(100, 8192)));
    for (int x = 0; x < 300; ++x) {
        SCOPED_TRACE(x);
        // The axis alone is one pixel; a frame's line 50 around it.
        EXPECT_EQ(column_height(image, x), x % 3 == 0 ? 50 : 1);
    }
}

TEST(WaveformDrawing, AShortSoundShowsEachFrameOnceAndInOrder) {
    // Frame k has the value 3000 (k + 1), so its line is 18 (k + 1) pixels
    // high in a control 100 high; a column with the axis alone shows none.
    const auto frame_shown = [](const QImage& image, int x) {
        const int height = column_height(image, x);
        // Works for up to five frames: the fifth line is 90 pixels high, while a sixth would need
        // 108, be cut to 100 and read as frame 4.
        return height == 1 ? -1 : height / 18 - 1;
    };
    const struct {
        int frames;
        int width;
        // Expected frame for each column, -1 where there is only the axis. Five frames over 7
        // columns land in k × 7 / 5, which is 0, 1, 2, 4 and 5.
        std::vector<int> shown;
    } cases[] = {
        {5, 7, {0, 1, 2, -1, 3, 4, -1}},
        {3, 10, {0, -1, -1, 1, -1, -1, 2, -1, -1, -1}},
        {4, 5, {0, 1, 2, 3, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames over " << c.width);
        std::vector<qint16> values;
        for (int k = 0; k < c.frames; ++k)
            values.push_back(static_cast<qint16>(3000 * (k + 1)));
        const QImage image = drawn(c.width, 100, mono16, pcm16_samples(values));
        std::vector<int> shown;
        for (int x = 0; x < c.width; ++x)
            shown.push_back(frame_shown(image, x));
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(WaveformDrawing, TwoChannelsDrawTwoLanesOfTheirOwnSamples) {
    // One byte per sample, left then right, so a frame takes two bytes; 400 frames over 400
    // columns put one frame in each.
    constexpr sonarik::WaveFormatRecord stereo8{1, 2, 8000, 16000, 2, 8, 0};
    QByteArray data;
    for (int frame = 0; frame < 400; ++frame)
        data.append(char(128 + 64)).append(char(128));
    const QImage image = drawn(400, 100, stereo8, data);
    // q = 25: the left lane's line reaches 25 each side; the right is flat.
    EXPECT_EQ(image.pixelColor(350, 25 - 25), line);
    EXPECT_EQ(image.pixelColor(350, 75), line);
    // Row 70 is between the left line, which ends at row 49, and the right axis at 75, so it stays
    // black unless the right lane picks up left samples.
    EXPECT_NE(image.pixelColor(350, 70), line);
}

TEST(WaveformDrawing, NoBlockAlignmentOrNoFramesDrawNoWaveform) {
    sonarik::WaveFormatRecord no_blocks = mono16;
    no_blocks.block_align = 0;
    // A zero block alignment returns before the axis is drawn, hence 0 pixels rather than 1.
    EXPECT_EQ(column_height(drawn(10, 10, no_blocks, pcm16_samples({1000, 2000})), 0), 0);
    EXPECT_EQ(column_height(drawn(10, 10, mono16, {}), 3), 1); // the axis
}

} // namespace
