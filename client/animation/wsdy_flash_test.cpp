/*
 * Drives a real wsdy_flash window through play, button clicks and mouse presses, and checks its
 * state afterwards. The fixture sets the timings to manual before it makes the window, waits for
 * the window to be exposed, and puts the earlier setting back after closing it. While a
 * CountedDrags lives, drags go to a counter and not to the desktop, and press positions are given
 * in units and turned into pixels for QTest.
 */
#include "client/animation/wsdy_flash.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/control_progressbar.h"
#include "client/controls/window_drag.h"
#include "platform/core/timing.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const QString start_movie = QStringLiteral(MORIVANTA_APP_DIR "/Resource/help/stdy_flash.swf");

// Counts the system drags started instead of starting them, while it lives.
class CountedDrags {
  public:
    CountedDrags() : previous_(set_system_drags(std::make_unique<Counter>(count_))) {}
    // Putting the earlier service back also destroys the Counter, since the returned pointer is
    // dropped.
    ~CountedDrags() { set_system_drags(std::move(previous_)); }
    int count() const { return *count_; }

  private:
    class Counter final : public SystemDrags {
      public:
        explicit Counter(std::shared_ptr<int> count) : count_(count) {}
        void move(QWindow&) override { ++*count_; }
        void resize(QWindow&, Qt::Edges) override { ++*count_; }

      private:
        std::shared_ptr<int> count_;
    };
    // Shared with the Counter, which the drag service owns while installed. It must stay declared
    // before previous_: members initialise in this order, and previous_ copies it into the
    // Counter.
    std::shared_ptr<int> count_ = std::make_shared<int>(0);
    std::unique_ptr<SystemDrags> previous_;
};

class FullSizeAnimationTest : public testing::Test {
  protected:
    // The timings are switched before the window exists, so its own timing is already under manual
    // control when it opens.
    FullSizeAnimationTest() : by_hand(platform::set_timings_by_hand(true)) {
        window = window_open<wsdy_flash>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    ~FullSizeAnimationTest() override {
        if (window)
            window->close();
        platform::set_timings_by_hand(by_hand);
    }

    QPoint pixels(int x, int y) const {
        return {units_to_pixels(x, horizontal_units_to_pixels),
                units_to_pixels(y, vertical_units_to_pixels)};
    }

    bool by_hand;
    // A QPointer turns null if the window is deleted during a test, so the destructor does not
    // close a dead one.
    QPointer<wsdy_flash> window;
};

TEST_F(FullSizeAnimationTest, AMissingFileHidesThePlayerAndTheNextMovieShowsItAgain) {
    // play returns 1 for a missing file too, so the hidden player is what shows the failure.
    EXPECT_EQ(window->play(QString()), 1);
    EXPECT_TRUE(window->ole_1->isHidden());
    EXPECT_EQ(window->play(QStringLiteral("/nowhere/a.swf")), 1);
    EXPECT_TRUE(window->ole_1->isHidden());

    testing_support::ScratchFolder folder;
    const QString copy = folder.file("copy.swf");
    ASSERT_TRUE(QFile::copy(start_movie, copy));
    EXPECT_EQ(window->play(copy), 1);
    QFile::remove(copy); // as the side panel does with its extracted movies
    EXPECT_FALSE(window->ole_1->isHidden());
    EXPECT_TRUE(window->ole_1->is_playing());
    EXPECT_GT(window->ole_1->total_frames(), 1);
    EXPECT_DOUBLE_EQ(window->timing_1->interval(), 0.1);

    window->ole_1->stop();
    EXPECT_FALSE(window->timing_1->running());
    // No tick is fired after stop, so the slider has to follow from the jump itself.
    window->ole_1->goto_frame(window->ole_1->total_frames() - 1);
    EXPECT_EQ(window->htb_1->getposition(), window->ole_1->total_frames() - 1);
}

TEST_F(FullSizeAnimationTest, TheFullSizeButtonMaximisesAndADoubleClickOnTheMovieRestores) {
    QTest::mouseClick(window->p_3, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return window->isMaximized(); }));
    // Being maximised and being laid out again may come at different moments, so each is waited
    // for.
    EXPECT_TRUE(testing_support::wait_for([&] { return window->ole_1->unit_geometry().x == 0; }));
    EXPECT_EQ(window->ole_1->unit_y(), 0);

    CountedDrags drags;
    // This point is higher up than y 140, which does start a drag in the next test at normal size.
    QTest::mousePress(window, Qt::LeftButton, {}, pixels(10, 10));
    EXPECT_EQ(drags.count(), 0); // maximised, the window does not move

    QTest::mouseDClick(window->ole_1, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return !window->isMaximized(); }));
    EXPECT_TRUE(testing_support::wait_for([&] { return window->ole_1->unit_x() == 128; }));
    EXPECT_EQ(window->ole_1->unit_y(), 212);
}

TEST_F(FullSizeAnimationTest, OnlyThePressesInTheTopBandOrTheCornerDragTheWindow) {
    CountedDrags drags;
    // The count is cumulative: y 140 raises it to 1, y 160 leaves it there, and the corner press,
    // 10 units in from both edges, makes it 2.
    const UnitRect client = unit_geometry(*window);
    QTest::mousePress(window, Qt::LeftButton, {}, pixels(60, 140));
    QTest::mouseRelease(window, Qt::LeftButton, {}, pixels(60, 140));
    EXPECT_EQ(drags.count(), 1);
    QTest::mousePress(window, Qt::LeftButton, {}, pixels(60, 160));
    QTest::mouseRelease(window, Qt::LeftButton, {}, pixels(60, 160));
    EXPECT_EQ(drags.count(), 1);
    QTest::mousePress(window, Qt::LeftButton, {}, pixels(client.width - 10, client.height - 10));
    EXPECT_EQ(drags.count(), 2);
}

} // namespace
