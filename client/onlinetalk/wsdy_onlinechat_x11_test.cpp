#include "platform/widgets/units.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// An X server of the test's own, on a display it picks itself.
class OwnXDisplay {
  public:
    OwnXDisplay() {
        server_.start(QStandardPaths::findExecutable("Xvfb"),
                      {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
        if (server_.waitForStarted() && server_.waitForReadyRead(20000))
            display_ = QString::fromLatin1(server_.readLine()).trimmed();
    }
    ~OwnXDisplay() {
        server_.terminate();
        server_.waitForFinished();
    }
    // ":<number>", or empty when the server did not come up.
    QString display() const { return display_.isEmpty() ? QString() : ':' + display_; }

  private:
    QProcess server_;
    QString display_;
};

TEST(OnlineTalkOnX11, TheWindowSlidesOutOfSightAndBackOnARealDisplay) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "no Xvfb";
    const OwnXDisplay x;
    ASSERT_FALSE(x.display().isEmpty());
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", x.display());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The display stack's own allocations kept until exit are not this
    // test's subject; memory errors still end the probe.
    const QString sanitizer = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS",
                       (sanitizer.isEmpty() ? QString() : sanitizer + ':') + "detect_leaks=0");
    probe.setProcessEnvironment(environment);
    probe.start(TALK_SLIDE_PROBE, {});
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QStringList lines =
        QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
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
    EXPECT_EQ(lines[1], "back 25");
    EXPECT_EQ(probe.exitCode(), 0);
}

} // namespace
