/*
 * Runs the probe program on an X display of its own and reads the two lines it prints, so the
 * docking is checked with real timers and a real pointer.
 */
#include "platform/testing/own_x_display.h"
#include "platform/widgets/units.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(OnlineTalkOnX11, TheWindowSlidesOutOfSightAndBackOnARealDisplay) {
    if (!OwnXDisplay::available())
        GTEST_SKIP() << "no Xvfb";
    const OwnXDisplay x;
    QProcess probe;
    ASSERT_TRUE(x.run(probe, TALK_SLIDE_PROBE));
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // A probe that fails before the window is hidden prints one line and stops here, before
    // lines[1] is read.
    ASSERT_EQ(lines.size(), 2) << probe.readAllStandardError().toStdString()
                               << lines.join('|').toStdString();
    const QStringList out = lines[0].split(' ');
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[0], "out");
    // Out of sight only the bottom 10 units, two or three pixels, are left.
    const int top = out[1].toInt();
    const int height = out[2].toInt();
    EXPECT_GE(top + height, 2);
    EXPECT_LE(top + height, 3);
    // 25 pixels is where the probe put the window before it slid.
    EXPECT_EQ(lines[1], "back 25");
    EXPECT_EQ(probe.exitCode(), 0);
}

} // namespace
