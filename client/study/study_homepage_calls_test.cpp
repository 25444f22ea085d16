#include "client/app/testing/app_test_fixture.h"
#include "client/homepage/homepage_study.h"
#include "client/study/w_study.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/testing/test_support.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The calls the study window installs: they reach the open study window,
// and while none is open nothing happens. With no voice library, reading
// aloud shows the study window's offer of the voices, so each box shows a
// read that arrived.
class StudyHomePageCalls : public AppFolderTest {
  protected:
    StudyHomePageCalls() {
        g_curlanguageinifille = "en.ini";
        folder.write("language/en.ini", "[WSTUDY]\nmsgTTSHint=Reading aloud\n");
    }
    testing_support::ScriptedMessageBoxes boxes;
};

TEST_F(StudyHomePageCalls, ReachTheOpenStudyWindowAndNothingWithoutOne) {
    const auto ask_both = [](const char* txt) {
        homepage_study().of_readtxt(QString::fromUtf8(txt));
        homepage_study().of_movie(QString::fromUtf8(txt));
    };
    ask_both("你好");
    EXPECT_EQ(global_window<w_study>(), nullptr);
    EXPECT_TRUE(boxes.shown().empty());

    w_study* study = window_open<w_study>();
    QSignalSpy movie(study->uo_1, &uo_temp_tool::movie);
    boxes.answer_next(2);
    ask_both("朋友");
    ASSERT_EQ(movie.size(), 1);
    EXPECT_EQ(movie.front().front().toString(), QString::fromUtf8("朋友"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Reading aloud");

    delete study;
    ask_both("再见");
    EXPECT_EQ(global_window<w_study>(), nullptr);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

} // namespace
