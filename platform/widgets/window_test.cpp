#include "platform/widgets/window.h"

#include "platform/testing/event_wait.h"
#include "platform/widgets/control.h"

#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A window that writes its name down each time its close procedure runs, and
// that may refuse to close.
class ClosingWindow : public platform::Window {
  public:
    ClosingWindow(const char* name, QStringList& log) : log_(log) {
        setObjectName(QString::fromLatin1(name));
    }

    // Inside `parent` as a child window, or owned by it as a window of its own.
    void place_in(QWidget* parent, bool child) {
        if (child)
            make_child_window();
        setParent(parent, child ? Qt::Widget : windowFlags());
    }

    bool may_close = true;

  protected:
    bool closequery() override {
        log_ << objectName();
        return may_close;
    }

  private:
    QStringList& log_;
};

// A study window holding a client window, which holds an exercise inside a
// plain panel; the study window also owns a pad of its own.
class NestedWindows : public testing::Test {
  protected:
    NestedWindows() {
        client.place_in(&study, true);
        panel.setParent(&client);
        exercise.place_in(&panel, true);
        pad.place_in(&study, false);
        for (QWidget* window : {static_cast<QWidget*>(&study), static_cast<QWidget*>(&pad)})
            window->show();
    }

    QStringList closed;
    ClosingWindow study{"study", closed};
    ClosingWindow client{"client", closed};
    QWidget panel;
    ClosingWindow exercise{"exercise", closed};
    ClosingWindow pad{"pad", closed};
};

TEST_F(NestedWindows, EveryWindowWithinRunsItsCloseOnceAfterItsParent) {
    EXPECT_TRUE(study.close());
    EXPECT_EQ(closed, (QStringList{"study", "client", "exercise", "pad"}));
    EXPECT_FALSE(pad.isVisible());
    // Closing any of them again runs nothing more.
    for (QWidget* window : std::initializer_list<QWidget*>{&exercise, &client, &study})
        window->close();
    EXPECT_EQ(closed.size(), 4);
}

TEST_F(NestedWindows, AWindowClosedBeforeItsParentIsNotClosedAgain) {
    exercise.close();
    study.close();
    EXPECT_EQ(closed, (QStringList{"exercise", "study", "client", "pad"}));
}

TEST_F(NestedWindows, AParentThatStaysOpenKeepsItsWindowsOpen) {
    study.may_close = false;
    EXPECT_FALSE(study.close());
    EXPECT_EQ(closed, QStringList{"study"});
    EXPECT_TRUE(pad.isVisible());
    study.may_close = true;
    EXPECT_TRUE(study.close());
    EXPECT_EQ(closed, (QStringList{"study", "study", "client", "exercise", "pad"}));
}

TEST_F(NestedWindows, AWindowShownAgainClosesAgain) {
    pad.close();
    pad.show();
    pad.close();
    EXPECT_EQ(closed, (QStringList{"pad", "pad"}));
}

TEST_F(NestedWindows, ClosingAllButSomeClosesEachOtherOpenWindowOnce) {
    ClosingWindow options{"options", closed};
    ClosingWindow login{"login", closed};
    options.show();
    login.show();
    exercise.close();
    platform::close_windows_except({&login});
    closed.sort();
    EXPECT_EQ(closed, (QStringList{"client", "exercise", "options", "pad", "study"}));
    EXPECT_TRUE(login.isVisible());
}

// A control holding a device, which it must have let go before it is
// destroyed: closing a device may run the event loop.
class DeviceControl : public platform::Control {
  public:
    using Control::Control;
    ~DeviceControl() override { EXPECT_FALSE(held); }
    void window_closed() override { held = false; }
    bool held = true;
};

// Windows opened through their global instances, as the programs open
// them: a study window and an exercise inside it with a device.
class StudyWindow : public platform::Window {};
class ExerciseWindow : public platform::Window {
  public:
    ExerciseWindow() { make_child_window(); }
    DeviceControl* const device = new DeviceControl(new QWidget(this));
};

TEST(GlobalWindows, AClosingWindowIsNeverHandedOutAgainAndGoesOnceWithItsOwner) {
    QPointer<StudyWindow> old_study = window_open<StudyWindow>();
    QPointer<ExerciseWindow> old_exercise = window_open<ExerciseWindow>(old_study);
    old_study->close();
    EXPECT_FALSE(old_exercise->device->held);
    EXPECT_EQ(global_window<StudyWindow>(), nullptr);
    EXPECT_EQ(global_window<ExerciseWindow>(), nullptr);
    // It goes with the window it is in, never by a deletion of its own.
    EXPECT_FALSE(old_exercise->testAttribute(Qt::WA_DeleteOnClose));

    StudyWindow* study = window_open<StudyWindow>();
    ExerciseWindow* exercise = window_open<ExerciseWindow>(study);
    EXPECT_NE(study, old_study.data());
    EXPECT_NE(exercise, old_exercise.data());
    EXPECT_EQ(exercise->parent(), study);
    EXPECT_TRUE(exercise->device->held);
    ASSERT_TRUE(testing_support::wait_for([&] { return old_study.isNull(); }));
    EXPECT_TRUE(old_exercise.isNull());
    EXPECT_EQ(global_window<StudyWindow>(), study);
    EXPECT_EQ(window_open<ExerciseWindow>(study), exercise);

    QPointer<StudyWindow> last = study;
    study->close();
    EXPECT_TRUE(testing_support::wait_for([&] { return last.isNull(); }));
}

} // namespace
