/*
 * Loads the real actread template with two sentences and checks what the page shows. The data file
 * is written first, then the page is shown from it, and scripts drive the reading marks. Since the
 * page loads and runs scripts on its own time, results are polled with a time limit.
 */
#include "client/app/app_test_fixture.h"
#include "client/exercises/reading_window_test_support.h"
#include "client/exercises/sentence_page.h"
#include "client/exercises/sentence_page_data.h"
#include "platform/testing/lesson_page_input.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ActreadTemplate : public AppFolderTest {};

TEST_F(ActreadTemplate, ShowsTheDialogueLinesAndMarksTheOneBeingSpoken) {
    g_currentuser.mid = "learner";
    copy_page_templates(folder.path(), {"actread", "sentences"});
    const QString data = folder.file("users/learner/temp/tread.xml");
    // Puts a file in the temp folder so that the folder exists before the page data is written
    // there.
    folder.write("users/learner/temp/.keep", "");
    ASSERT_EQ(write_sentence_page(data, {{"你好", "Hello", "ni3 hao3"},
                                         {"<b>谢谢</b>", "Thanks & bye", "xie4 xie4"}}),
              1);
    platform::LessonPageView view;
    view.resize(800, 600);
    view.show();
    show_sentence_page(view, folder.file("l1/"),
                       folder.file("Resource/xmlparse/actread/index.html"), data);
    const auto ask = [&](const QString& script) {
        return testing_support::query_page(view, script).value;
    };
    // Two lines in the page show that the data has arrived; asking for line contents sooner could
    // find nothing.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return ask("document.querySelectorAll('.line').length") == 2; },
                        testing_support::page_wait_ms));
    // The tags must appear as plain characters: had the page taken them as markup, textContent
    // would be 谢谢 alone.
    EXPECT_EQ(ask("document.querySelectorAll('.line')[1].querySelector('.chinese').textContent"),
              "<b>谢谢</b>");
    EXPECT_EQ(ask("document.querySelectorAll('.line')[1].querySelector('.english').textContent"),
              "Thanks & bye");
    view.run_page_script(stens_action(1) + stens_position(1, 1) + stens_action_rec(2) +
                         stens_show_state("WW", false));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // All three must hold in the same poll, so a half-applied state does not pass.
            return ask("document.querySelector('.line.reading .read').textContent") == "你" &&
                   ask("document.querySelectorAll('.line.recording').length") == 1 &&
                   ask("getComputedStyle(document.querySelector('.english')).display") == "none";
        },
        testing_support::page_wait_ms));
}

} // namespace
