/*
 * Drives a shown board with simulated mouse events and reads the pixels of its strokes image. That
 * image holds no grid, so a pixel with any alpha was drawn by the pen. Mouse positions are widget
 * pixels and match the image one to one.
 */
#include "client/animation/control_writeboard.h"
#include "platform/widgets/runtime_color.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A board on a window of its own, shown, 400 x 300 pixels.
class WritingBoardTest : public testing::Test {
  protected:
    WritingBoardTest() : board(&window) {
        window.resize(420, 320);
        board.setGeometry(0, 0, 400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QRgb at(int x, int y) const { return board.strokes().pixel(x, y); }
    bool marked(int x, int y) const { return qAlpha(at(x, y)) > 0; }
    bool blank() const {
        const QImage& image = board.strokes();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return false;
        return true;
    }
    // through needs at least one point, because the button is released at its last one.
    void drag(QPoint from, std::initializer_list<QPoint> through) {
        QTest::mousePress(&board, Qt::LeftButton, {}, from);
        for (QPoint point : through)
            QTest::mouseMove(&board, point);
        QTest::mouseRelease(&board, Qt::LeftButton, {}, *(through.end() - 1));
    }

    // Declared before the board, its child, so that the board is destroyed first and leaves the
    // window's child list; otherwise the window would delete a member.
    QWidget window;
    control_writeboard board;
};

TEST_F(WritingBoardTest, ADragDrawsAChainOfSegmentsInTheBlackTenPixelPen) {
    EXPECT_EQ(board.strokes().size(), QSize(400, 300));
    drag({50, 50}, {{150, 50}, {150, 150}});
    // (100, 54) lies 4 pixels from the first segment's centre, inside the pen's half width of 5.
    for (QPoint on :
         {QPoint(50, 50), QPoint(100, 50), QPoint(150, 100), QPoint(150, 150), QPoint(100, 54)}) {
        SCOPED_TRACE(on.x() * 1000 + on.y());
        EXPECT_TRUE(marked(on.x(), on.y()));
        EXPECT_EQ(qRed(at(on.x(), on.y())), 0);
    }
    EXPECT_FALSE(marked(100, 60));  // beyond half the pen's width
    EXPECT_FALSE(marked(100, 100)); // segments, not the diagonal
}

TEST_F(WritingBoardTest, APressWithoutMovementOrAMoveWithTheButtonUpLeavesNoMark) {
    QTest::mouseClick(&board, Qt::LeftButton, {}, {60, 60});
    QTest::mouseMove(&board, {200, 200});
    EXPECT_TRUE(blank());
}

TEST_F(WritingBoardTest, TheNextStrokeStartsWhereThePressIsAndThePenChangeAppliesFromThen) {
    drag({20, 20}, {{60, 20}});
    board.setlinecolor(rgb_color(255, 0, 0));
    board.setlinesize(15);
    EXPECT_EQ(board.p_size, 15);
    EXPECT_EQ(board.p_color, 255);
    drag({200, 200}, {{300, 200}});
    EXPECT_EQ(qRed(at(40, 20)), 0);     // the earlier stroke stays black
    // 6 pixels off centre is outside the old half width of 5 and inside the new 7.5.
    EXPECT_EQ(qRed(at(250, 206)), 255); // 15 pixels wide, red
    // The midpoint between the first stroke's end (60, 20) and the second press (200, 200).
    EXPECT_FALSE(marked(130, 110));     // nothing joins the two strokes
}

TEST_F(WritingBoardTest, ClearingAndResizingWipeTheStrokesButKeepThePen) {
    board.setpen(20, rgb_color(0, 0, 255));
    drag({50, 50}, {{100, 100}});
    board.clear();
    EXPECT_TRUE(blank());
    EXPECT_EQ(board.p_size, 20);
    drag({50, 50}, {{100, 100}});
    board.set_unit_size(1000, 800);
    EXPECT_TRUE(blank());
    EXPECT_EQ(board.p_color, rgb_color(0, 0, 255));
}

} // namespace
