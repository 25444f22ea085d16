/*
 * Drives a shown window with simulated mouse input and checks its state, mask, layout count and
 * pointer name. The fixture puts a recorder in place of the system's drags, so a press leaves an
 * entry to compare instead of starting a real move. Changes the window system may deliver late are
 * awaited rather than read at once.
 */
#include "client/controls/skinned_window.h"
#include "client/controls/testing/skinned_test.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/units.h"

namespace {

// A sizable skinned window that counts its layouts.
class sizable_window : public skinned_window {
  public:
    // The window's handlers put this name in front of the script names they pass to run_script.
    sizable_window() { setObjectName(QStringLiteral("sizable_window")); }
    int layouts = 0;

  protected:
    void lay_out() override { ++layouts; }
};

class SkinnedWindow : public SkinnedTest {
  protected:
    SkinnedWindow() {
        // Beside the host window, so that the pointer is over this one.
        window.setGeometry(400, 300, 400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The pixel of the window whose layout units are (x, y).
    static QPoint pixel(int x, int y) {
        return {units_to_pixels(x, horizontal_units_to_pixels),
                units_to_pixels(y, vertical_units_to_pixels)};
    }

    // Declared before the window, so the recorder is in place before the window is built and
    // outlives it.
    RecordedDrags drags;
    sizable_window window;
};

TEST_F(SkinnedWindow, OnlyALeftDoubleClickOnTheBandMaximisesAndRestoresIt) {
    // The last unit row of the band, whose height is 150; the press at 152 further down falls
    // outside.
    const QPoint band = pixel(800, 149);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseDClick(&window, button, {}, band);
        EXPECT_FALSE(window.isMaximized()) << button;
    }
    QTest::mouseDClick(&window, Qt::LeftButton, {}, pixel(800, 152));
    EXPECT_FALSE(window.isMaximized());

    // Taken just before the double click, so earlier layouts do not count. The check asks for
    // more, not for exactly one, since size and state can each cause a layout.
    const int layouts = window.layouts;
    QTest::mouseDClick(&window, Qt::LeftButton, {}, band);
    EXPECT_TRUE(testing_support::wait_for([&] { return window.isMaximized(); }));
    EXPECT_GT(window.layouts, layouts);
    // An empty region is what mask() gives once the mask is cleared.
    EXPECT_TRUE(window.mask().isEmpty());
    QTest::mouseDClick(&window, Qt::LeftButton, {}, band);
    EXPECT_TRUE(testing_support::wait_for([&] { return !window.isMaximized(); }));
}

TEST_F(SkinnedWindow, TheBandDragsTheCornerSizesAndShowsTheSizingPointer) {
    const QPoint corner(window.width() - 2, window.height() - 2);
    for (const QPoint at : {pixel(800, 149), pixel(800, 150), corner}) {
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
    }
    const Qt::Edges sizing = Qt::BottomEdge | Qt::RightEdge;
    QWindow* const handle = window.windowHandle();
    // Three presses give two entries: 149 moves the window, 150 does nothing, and the corner sizes
    // it by its bottom and right edges.
    EXPECT_EQ(drags.started(), (std::vector<Drag>{{handle, Qt::Edges()}, {handle, sizing}}));

    // Starts away from the corner, so that the next move enters it.
    QTest::mouseMove(&window, pixel(20, 600));
    QTest::mouseMove(&window, corner);
    EXPECT_EQ(window.pointer(), "SizeNWSE!");
    QTest::mouseMove(&window, pixel(40, 600));
    EXPECT_EQ(window.pointer(), "");

    const int layouts = window.layouts;
    window.resize(500, 320);
    EXPECT_TRUE(testing_support::wait_for([&] { return window.layouts > layouts; }));
    // The region reaches one pixel past the client area: 500 x 320 becomes 501 x 321.
    EXPECT_EQ(window.mask().boundingRect(), QRect(0, 0, 501, 321));
}

} // namespace
