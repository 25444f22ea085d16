/*
 * Checks how controls convert units, which widget hears the mouse, and how pointers and pictures
 * are drawn. The recording classes override the message methods and append a word for each to
 * `seen`, so a test compares both the messages and their order. TwoControls shows a real window,
 * since the mouse tests depend on what lies under the pointer; the remaining tests use widgets
 * that are never shown.
 */
#include "platform/testing/test_support.h"
#include "platform/widgets/control.h"
#include "platform/widgets/picture_control.h"
#include "platform/widgets/pointer_names.h"
#include "platform/widgets/window.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records the runtime messages it gets, as "name x y".
class RecordingControl : public platform::Control {
  public:
    using Control::Control;
    QStringList seen;

  protected:
    void mouse_move_message(const platform::MouseMessage& m) override { record("move", m); }
    void left_button_down_message(const platform::MouseMessage& m) override { record("down", m); }
    void left_button_up_message(const platform::MouseMessage& m) override { record("up", m); }
    void click_message() override { seen << QStringLiteral("clicked"); }
    void size_message() override { seen << QStringLiteral("resize"); }

  private:
    void record(const char* name, const platform::MouseMessage& m) {
        seen << QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(m.xpos).arg(m.ypos);
    }
};

// Records names only, without positions; the window's message methods are named differently from a
// control's.
class RecordingWindow : public platform::Window {
  public:
    QStringList seen;

  protected:
    void mousemove(const platform::MouseMessage&) override { seen << QStringLiteral("move"); }
    void mousedown(const platform::MouseMessage&) override { seen << QStringLiteral("down"); }
    void mouseup(const platform::MouseMessage&) override { seen << QStringLiteral("up"); }
};

// A window 100 x 60 pixels with two controls side by side.
struct TwoControls : testing::Test {
    TwoControls() {
        window.resize(100, 60);
        left.setGeometry(0, 0, 40, 40);
        right.setGeometry(50, 0, 40, 40);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The pixel sizes given above reach the controls as "resize" messages; they are dropped so
        // that each test starts with empty lists.
        left.seen.clear();
        right.seen.clear();
    }
    // Declared before its child controls and so destroyed after them: they detach themselves
    // first, and the window does not delete members.
    RecordingWindow window;
    RecordingControl left{&window};
    RecordingControl right{&window};
};

// Pixel (7, 5) becomes 32 units across and 20 down, as the two directions have different scales.
// The click follows the release message.
TEST_F(TwoControls, MessagesCarryLayoutUnits) {
    QTest::mouseMove(&left, QPoint(7, 5));
    QTest::mousePress(&left, Qt::LeftButton, {}, QPoint(7, 5));
    QTest::mouseRelease(&left, Qt::LeftButton, {}, QPoint(7, 5));
    EXPECT_EQ(left.seen, (QStringList{"move 32 20", "down 32 20", "up 32 20", "clicked"}));
    EXPECT_EQ(left.pointerx(), 32);
    EXPECT_TRUE(window.seen.isEmpty());
}

// Point (20, 20) lies on the left control, while (45, 50) is in the gap between the two and below
// both.
TEST_F(TwoControls, WindowHearsTheMouseOnlyOverItsBackground) {
    QTest::mouseMove(&window, QPoint(20, 20));
    EXPECT_TRUE(window.seen.isEmpty());
    QTest::mouseMove(&window, QPoint(45, 50));
    EXPECT_EQ(window.seen, QStringList{"move"});
}

// The events are sent to the window at a point the disabled control covers, and it hears them as
// if the control were not there.
TEST_F(TwoControls, DisabledControlLetsTheMouseThrough) {
    left.setEnabled(false);
    QTest::mouseMove(&window, QPoint(20, 20));
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(left.seen.isEmpty());
    EXPECT_EQ(window.seen, (QStringList{"move", "down", "up"}));
}

// The left control does not capture the mouse. Its point (60, 10) is 10 pixels into the right
// control, which starts at 50, hence 46 and 40 units. Neither control gets "clicked": the left one
// saw no release over itself and the right one no press.
TEST_F(TwoControls, HeldButtonMessagesGoToTheControlUnderThePointer) {
    QTest::mousePress(&left, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&left, QPoint(60, 10));
    QTest::mouseRelease(&left, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(left.seen, QStringList{"down 46 40"});
    EXPECT_EQ(right.seen, (QStringList{"move 46 40", "up 46 40"}));

    // A press on the background and a release over a control: the control's
    // release, and no click anywhere.
    right.seen.clear();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(45, 50));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(60, 10));
    EXPECT_EQ(right.seen, QStringList{"up 46 40"});
    EXPECT_EQ(window.seen, QStringList{"down"});
}

TEST(Control, KeepsItsUnitsAndRaisesResizeOnlyOnASizeChange) {
    QWidget parent;
    RecordingControl control(&parent);
    control.set_unit_geometry({37, 8, 100, 40});
    EXPECT_EQ(control.unit_geometry().width, 100);
    // The right edge, 137 units, falls on pixel 30 and the left one on 8, which leaves 22; down, 8
    // and 48 units give 2 and 12.
    EXPECT_EQ(control.geometry(), QRect(8, 2, 22, 10));
    control.set_unit_position(0, 0);
    control.set_unit_size(-5, 40);
    EXPECT_EQ(control.width(), 0);
    // The negative width is kept in units; only the widget is held at 0.
    EXPECT_EQ(control.unit_width(), -5);
    // One message from the first geometry and one from the new size; the move to (0, 0) adds none.
    EXPECT_EQ(control.seen, (QStringList{"resize", "resize"}));

    // Pieces that meet in units meet in pixels.
    RecordingControl a(&parent), b(&parent);
    a.set_unit_geometry({0, 0, 37, 4});
    b.set_unit_geometry({37, 0, 1567, 4});
    // Both pieces convert the shared edge, 37 units, to pixel 8.
    EXPECT_EQ(a.geometry().right() + 1, b.geometry().left());
}

// Names match in any letter case, as "sizewe!" shows, and an unknown one gives the arrow.
TEST(PointerNames, RuntimeNamesGiveTheirShapes) {
    QWidget widget;
    const std::pair<const char*, Qt::CursorShape> cases[] = {
        {"HyperLink!", Qt::PointingHandCursor}, {"SizeNWSE!", Qt::SizeFDiagCursor},
        {"sizewe!", Qt::SizeHorCursor},         {"Arrow!", Qt::ArrowCursor},
        {"nothing known", Qt::ArrowCursor},
    };
    for (const auto& [name, shape] : cases) {
        set_pointer(widget, QString::fromLatin1(name));
        EXPECT_EQ(widget.cursor().shape(), shape) << name;
    }
}

TEST(PointerNames, APictureFileDrawsThePointerWithItsTipAtTheBottomLeft) {
    QTemporaryDir dir;
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::black);
    const QString path = dir.filePath(QStringLiteral("pen.png"));
    ASSERT_TRUE(image.save(path));
    QWidget widget;
    set_pointer(widget, path);
    EXPECT_EQ(widget.cursor().shape(), Qt::BitmapCursor);
    // The image is 6 pixels high, so its bottom row is 5.
    EXPECT_EQ(widget.cursor().hotSpot(), QPoint(0, 5));
    // A file that cannot be loaded falls back to the arrow and does not keep the former picture.
    set_pointer(widget, dir.filePath(QStringLiteral("none.cur")));
    EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor);
}

TEST(PictureControl, StretchesUnlessOriginalSize) {
    QTemporaryDir dir;
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("red.bmp"));
    ASSERT_TRUE(image.save(path));

    platform::PictureControl picture;
    picture.resize(10, 10);
    picture.set_backcolor(16777215);
    picture.set_picturename(path);
    EXPECT_EQ(picture.picturename(), path);
    // The 2 x 2 image covers the whole 10 x 10 control, so even the far corner is red. grab()
    // paints the widget without showing it.
    EXPECT_EQ(picture.grab().toImage().pixelColor(9, 9), QColor(Qt::red));
    picture.set_originalsize(true);
    const QImage shown = picture.grab().toImage();
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(Qt::red));
    // At its original size the image ends at pixel 1, and the backcolor, 16777215 or white, fills
    // the rest.
    EXPECT_EQ(shown.pixelColor(9, 9), QColor(Qt::white));

    picture.set_picturename(dir.filePath(QStringLiteral("missing.bmp")));
    // A missing file removes the former picture, so the backcolor shows where it was.
    EXPECT_EQ(picture.grab().toImage().pixelColor(1, 1), QColor(Qt::white));
}

} // namespace
