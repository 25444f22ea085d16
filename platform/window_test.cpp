#include "platform/window.h"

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

} // namespace
