#include "client/app/app_test_fixture.h"
#include "client/study/w_state.h"
#include "client/study/w_study.h"
#include "platform/runtime_color.h"

#include <QLabel>
#include <QTest>

namespace {

class LoadingWindow : public AppFolderTest {};

TEST_F(LoadingWindow, ShowsWhiteTextCentredOnTheSkinBlue) {
    w_state* loading = window_open<w_state>();
    EXPECT_EQ(loading->st_1->text(), "Lesson loading...");
    EXPECT_EQ(loading->st_1->alignment(), Qt::AlignCenter);
    EXPECT_EQ(loading->st_1->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(loading->st_1->palette().color(QPalette::Window), QColor(81, 142, 220));
    EXPECT_EQ(loading->palette().color(QPalette::Window), QColor(81, 142, 220));
    loading->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return global_window<w_state>() == nullptr; }));
}

TEST_F(LoadingWindow, StandsOverTheMainWindowOnlyWhileTheLessonIsTakenIn) {
    g_currentuser.mid = "learner";
    folder.write("users/learner/l1/main.html", "<p>1</p>");
    QWidget main_window;
    main_window.setObjectName("w_main");
    w_study* study = window_open<w_study>();
    bool loading_seen_with_owner = false;
    QObject::connect(study, &QWidget::windowTitleChanged, [&] {
        const w_state* loading = global_window<w_state>();
        loading_seen_with_owner =
            loading && loading->isVisible() && loading->parentWidget() == &main_window;
    });
    EXPECT_EQ(study->setcurrentlesson("l1", "Greetings"), 1);
    EXPECT_TRUE(loading_seen_with_owner);
    EXPECT_TRUE(study->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return global_window<w_state>() == nullptr; }));
    study->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return global_window<w_study>() == nullptr; }));
}

} // namespace
