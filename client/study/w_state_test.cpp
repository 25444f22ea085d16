/*
 * Checks the loading notice alone, by sampling pixels of a grabbed image, and then during a real
 * lesson opening. There the notice is opened and closed within one call, so the test looks at it
 * from a signal that fires midway and counts its paint events through an application-wide filter.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/study/w_state.h"
#include "client/study/w_study.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/runtime_color.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace {

class LoadingWindow : public AppFolderTest {};

// Counts the paint events of the loading notice while it lives.
class NoticePaints : public QObject {
  public:
    NoticePaints() { qApp->installEventFilter(this); }
    ~NoticePaints() override { qApp->removeEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the events of every widget, so the name keeps out the label and the
        // other windows.
        if (event->type() == QEvent::Paint && watched->objectName() == u"w_state")
            ++count;
        // False passes the event on, so the notice still gets painted.
        return false;
    }
};

TEST_F(LoadingWindow, ShowsWhiteTextOnTheSkinBlueInABorderCentredOnTheScreen) {
    w_state* loading = window_open<w_state>();
    EXPECT_EQ(loading->st_1->text(), "Lesson loading...");
    EXPECT_EQ(loading->st_1->alignment(), Qt::AlignCenter);
    EXPECT_EQ(loading->st_1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(loading->st_1->palette().color(QPalette::Window), QColor(81, 142, 220));
    EXPECT_EQ(loading->palette().color(QPalette::Window), QColor(81, 142, 220));

    const QPoint centre = loading->screen()->availableGeometry().center();
    // The centre of an even-sized rectangle is rounded down, so the two may differ by a pixel on
    // each axis.
    EXPECT_LE((loading->frameGeometry().center() - centre).manhattanLength(), 2);
    const QImage face = loading->grab().toImage();
    const int right = face.width() - 1;
    const int bottom = face.height() - 1;
    // The last point is the left edge beside the label, the place an unshifted label would cover.
    for (const QPoint border : {QPoint(0, 0), QPoint(right, bottom / 2), QPoint(right / 2, bottom),
                                QPoint(0, loading->st_1->geometry().center().y())}) {
        SCOPED_TRACE(testing::Message() << border.x() << "," << border.y());
        EXPECT_EQ(face.pixelColor(border), QColor(Qt::black));
    }
    EXPECT_EQ(face.pixelColor(1, 1), QColor(81, 142, 220));
    loading->close();
    EXPECT_TRUE(testing_support::wait_for([] { return global_window<w_state>() == nullptr; }));
}

TEST_F(LoadingWindow, StandsOverTheMainWindowOnlyWhileTheLessonIsTakenIn) {
    g_currentuser.mid = "learner";
    // setcurrentlesson() looks for main.html in the current user's lesson folder and returns 0
    // without it.
    folder.write("users/learner/l1/main.html", "<p>1</p>");
    QWidget main_window;
    // The notice finds its parent by this object name among the top-level widgets, shown or not.
    main_window.setObjectName("w_main");
    w_study* study = window_open<w_study>();
    NoticePaints paints;
    bool loading_seen_with_owner = false;
    bool loading_painted = false;
    // The title changes after the notice is opened and before it is closed, all inside
    // setcurrentlesson().
    QObject::connect(study, &QWidget::windowTitleChanged, [&] {
        const w_state* loading = global_window<w_state>();
        loading_seen_with_owner =
            loading && loading->isVisible() && loading->parentWidget() == &main_window;
        loading_painted = paints.count > 0;
    });
    EXPECT_EQ(study->setcurrentlesson("l1", "Greetings"), 1);
    EXPECT_TRUE(loading_seen_with_owner);
    EXPECT_TRUE(loading_painted);
    EXPECT_TRUE(study->isVisible());
    // The notice deletes itself on close, which takes a turn of the event loop.
    EXPECT_TRUE(testing_support::wait_for([] { return global_window<w_state>() == nullptr; }));
    study->close();
    EXPECT_TRUE(testing_support::wait_for([] { return global_window<w_study>() == nullptr; }));
}

} // namespace
