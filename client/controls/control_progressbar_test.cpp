/*
 * Checks the slider's layout figures, its answer to the mouse and its setters. The fixture builds
 * a slider of 581 by 44 units, whose thumb travels 549, and records getposition at each
 * event_position, so a test sees both how many signals came and what they reported. A test that
 * needs other presets calls show again, which replaces the slider and empties the record.
 */
#include "client/controls/control_progressbar.h"
#include "client/controls/testing/skinned_test.h"

#include "platform/testing/event_wait.h"
#include "platform/widgets/units.h"

namespace {

class Slider : public SkinnedTest {
  protected:
    Slider() { show({}); }
    void show(control_progressbar_variables presets) {
        // Null on the first call, where delete does nothing. Later, deleting the old slider also
        // ends its connection.
        delete slider;
        slider = new control_progressbar(&host, presets);
        slider->set_unit_geometry({0, 0, 581, 44});
        slider->show();
        QObject::connect(slider, &control_progressbar::event_position,
                         [this] { reported << slider->getposition(); });
        reported.clear();
    }
    // A pixel point at a layout-unit x on the track.
    QPoint at(int x) const {
        // The x is rounded to a whole pixel, so the slider may read back a slightly different
        // unit.
        return {units_to_pixels(x, horizontal_units_to_pixels), slider->height() / 2};
    }

    control_progressbar* slider = nullptr;
    QList<long> reported;
};

TEST_F(Slider, WorkedLayoutFigures) {
    // Width and height, then the expected m_movw, thumb height and track y. First row: 581 - 32 =
    // 549, 44 - 2 * 4 = 36 and 44 / 2 - 2 = 20.
    const std::tuple<int, int, int, int, int> cases[] = {{581, 44, 549, 36, 20},
                                                         {713, 64, 681, 56, 30},
                                                         {302, 68, 270, 60, 32},
                                                         {814, 100, 782, 92, 48}};
    for (const auto& [width, height, movw, thumb, track] : cases) {
        slider->set_unit_size(width, height);
        EXPECT_EQ(slider->m_movw_value(), movw);
        EXPECT_EQ(slider->r_mov().height, thumb);
        EXPECT_EQ(slider->ln_1().beginy, track);
        EXPECT_EQ(slider->ln_1().endx, width);
    }
}

TEST_F(Slider, APressPutsTheThumbUnderThePointerAndTheReleaseSnaps) {
    slider->setmaxposition(4);
    // Unit 300 is pixel 66 (65.6), which reads back as unit 302 (301.7); the
    // middle of the 32-unit thumb goes there: 302 - 16 = 286.
    QTest::mousePress(slider, Qt::LeftButton, {}, at(300));
    EXPECT_EQ(slider->r_mov().x, 286);
    // 286 of the 549 units of travel, at 4 stops: 2.08, so stop 2.
    EXPECT_EQ(reported, QList<long>{2});
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at(300));
    // The thumb goes to its stop: 2 / 4 * 549 = 274.5, truncated.
    EXPECT_EQ(slider->r_mov().x, 274);
    // The release moves the thumb without a second signal.
    EXPECT_EQ(reported, QList<long>{2});
}

TEST_F(Slider, EndsAndDrags) {
    slider->setmaxposition(10);
    QTest::mousePress(slider, Qt::LeftButton, {}, at(10));
    // About 10 units less half the thumb, 16, is negative, so the thumb is held at 0.
    EXPECT_EQ(slider->r_mov().x, 0);
    EXPECT_EQ(slider->getposition(), 0);
    // Dragged beyond the right end: flush there, at the maximum.
    QTest::mouseMove(slider, at(575));
    QTest::mouseMove(slider, at(900));
    EXPECT_EQ(slider->r_mov().x, 549);
    // One signal from the press and one from each move, even where the position stays at 10.
    EXPECT_EQ(reported, (QList<long>{0, 10, 10}));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at(900));

    // Moving without the button changes nothing.
    reported.clear();
    QTest::mouseMove(slider, at(100));
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(slider->getposition(), 10);
}

TEST_F(Slider, SettingFromCodeRaisesNothing) {
    slider->setmaxposition(10);
    slider->setposition(20);
    // 20 is clamped to the maximum.
    EXPECT_EQ(slider->getposition(), 10);
    EXPECT_EQ(slider->r_mov().x, 549);
    slider->setposition(5);
    EXPECT_EQ(slider->r_mov().x, 274);
    slider->setmaxposition(20);
    // A larger maximum keeps the position and moves only the thumb: 5 / 20 * 549 = 137.25,
    // truncated.
    EXPECT_EQ(slider->getposition(), 5);
    EXPECT_EQ(slider->r_mov().x, 137);
    slider->setmaxposition(4);
    // 5 is beyond the new maximum of 4, so the position starts over at 0 instead of stopping at 4.
    EXPECT_EQ(slider->getposition(), 0);
    EXPECT_EQ(slider->r_mov().x, 0);
    slider->setposition(-3);
    // There is no lower clamp on the position; only the thumb is held at the start.
    EXPECT_EQ(slider->getposition(), -3);
    EXPECT_EQ(slider->r_mov().x, 0);
    EXPECT_TRUE(reported.isEmpty());
}

// A players' slider follows its movie several times a second, and each
// repaint composes the whole window.
TEST_F(Slider, AThumbThatStaysPutIsNotDrawnAgain) {
    struct : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            // The comparison adds 1 for a paint event and 0 for another; returning false lets the
            // event go on to the slider.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    slider->setmaxposition(10);
    slider->setposition(5);
    // Works off the paints already pending before the filter starts to count.
    QCoreApplication::processEvents();
    slider->installEventFilter(&counter);
    for (int i = 0; i < 3; ++i) {
        slider->setposition(5);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 0);
    // Stop 6 takes the thumb from 274 to 329, so this time a repaint is due.
    slider->setposition(6);
    EXPECT_TRUE(testing_support::wait_for([&] { return counter.paints == 1; }));
}

TEST_F(Slider, MinimumPositionOneGivesFiveStops) {
    show({.m_minposition = 1});
    slider->setmaxposition(5);
    QList<int> stops;
    for (long p = 1; p <= 5; ++p) {
        slider->setposition(p);
        stops << slider->r_mov().x;
    }
    // Five positions span a range of 4, so a step is 137.25 units: 3 steps are 411.75, truncated
    // to 411.
    EXPECT_EQ(stops, (QList<int>{0, 137, 274, 411, 549}));
    QTest::mouseClick(slider, Qt::LeftButton, {}, at(580));
    // The click lands beyond the travel, so the relative position is 4, and the minimum of 1 makes
    // it 5. The release adds no signal.
    EXPECT_EQ(reported, QList<long>{5});

    // A range of 0: every position is the minimum.
    slider->setmaxposition(1);
    slider->setposition(4);
    // 4 - 1 = 3 is clamped to the range of 0, and adding the minimum back gives 1.
    EXPECT_EQ(slider->getposition(), 1);
    EXPECT_EQ(slider->r_mov().x, 0);
}

TEST_F(Slider, WithoutMouseSelectTheMouseChangesNothing) {
    show({.ismouseselect = false});
    slider->setmaxposition(10);
    slider->setposition(5);
    QTest::mousePress(slider, Qt::LeftButton, {}, at(500));
    QTest::mouseMove(slider, at(100));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at(100));
    EXPECT_EQ(slider->getposition(), 5);
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(Slider, WithoutTravelThePositionStaysAtTheStart) {
    // As wide as the thumb itself, so 32 - 32 leaves no travel.
    slider->set_unit_size(32, 44);
    slider->setmaxposition(10);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(slider->getposition(), 0);
    EXPECT_EQ(slider->r_mov().x, 0);
    // The press is still reported, once, although the thumb cannot move.
    EXPECT_EQ(reported, QList<long>{0});
}

} // namespace
