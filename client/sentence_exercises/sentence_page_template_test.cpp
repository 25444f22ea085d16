/*
 * Runs the sentence page templates in a page view and questions the loaded page with scripts.
 * SentencePage copies a template into a scratch application folder, writes page data for three
 * sentences, shows the page and waits for its lines; the derived fixtures choose the template or
 * the folder. Tests then drive the page through call, which reports script errors, and read its
 * state through ask and line. Calls change the one page a test has, so their order within a test
 * matters.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/sentence_exercises/sentence_page.h"
#include "client/sentence_exercises/sentence_page_data.h"
#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/testing/sentence_windows_test_support.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/lesson_page_input.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A sentence template as its window shows it (`page` under
// Resource/xmlparse/), loaded over page data of three sentences, one of which
// carries markup in its text and one a role picture. The application folder
// is the scratch folder's folder `application` ("" or ending in "/").
class SentencePage : public AppFolderTest {
  protected:
    explicit SentencePage(const QString& page, const QString& application = QString()) {
        g_currentuser.mid = "learner";
        // Paths below are made by appending to this folder, so it has to end in a slash.
        g_currentdir = folder.file(application);
        copy_page_templates(g_currentdir, {page.section(u'/', 0, 0), "sentences"});
        folder.write(application + "l1/role.png", "not shown");
        const QString data = g_currentdir + "users/learner/temp/page.xml";
        folder.write(application + "users/learner/temp/.keep", "");
        // If the second text were taken as markup, its broken image would run the handler and
        // change the title, which a test looks at later. Rows 2 and 3 have an empty picture, not a
        // null one.
        EXPECT_EQ(
            write_sentence_page(
                data, {{"你好吗", "How are you?", "ni3 hao3 ma", g_currentdir + "l1/role.png"},
                       {"<img src=x onerror=\"document.title='hacked'\">", "", "", ""},
                       {"我很好，谢谢", "Fine & thanks", "wo3 hen3 hao3", ""}}),
            1);
        view.resize(800, 600);
        view.show();
        show_sentence_page(view, g_currentdir + "l1/", g_currentdir + "Resource/xmlparse/" + page,
                           data);
        // The page loads in the background, so wait for its lines; otherwise the first question of
        // a test could meet an empty page.
        EXPECT_TRUE(testing_support::wait_for(
            [&] { return ask("document.querySelectorAll('.line').length") == 3; },
            testing_support::page_wait_ms));
    }

    QVariant ask(const QString& script) { return testing_support::query_page(view, script).value; }
    // Runs the calls among the page's scripts and tells whether any threw.
    QVariant call(const QString& calls) {
        // The outcome is left on the body element, where ask can read it: an empty string when the
        // calls went through, else the error's text. The calls must be complete statements, as
        // they are pasted in front of the assignment.
        view.run_page_script("try { " + calls +
                             " document.body.dataset.failed = ''; } catch (e) { "
                             "document.body.dataset.failed = String(e); }");
        return ask("document.body.dataset.failed");
    }
    // Rows count from 1 as in the sids, so row 3 is element 2. The second argument is a script
    // expression over l, the line's element.
    QVariant line(int row, const QString& what) {
        return ask(QStringLiteral("(function () { var l = document.querySelectorAll('.line')[%1];"
                                  " return %2; })()")
                       .arg(row - 1)
                       .arg(what));
    }
    QVariant marked(int row) {
        return line(row, "l.classList.contains('reading') || l.classList.contains('recording')");
    }

    platform::LessonPageView view;
};

// The template of each sentence window, as the window names it.
class SentenceTemplate : public SentencePage,
                         public testing::WithParamInterface<sentence_window_facts> {
  protected:
    // GetParam is static in GoogleTest, so it can be used here although the parameter base is
    // built after SentencePage.
    SentenceTemplate() : SentencePage(QLatin1String(GetParam().page)) {}
};

INSTANTIATE_TEST_SUITE_P(EveryWindow, SentenceTemplate,
                         testing::Values(sentence_window<wf_followread>::facts,
                                         sentence_window<wf_partact>::facts,
                                         sentence_window<wf_fullread>::facts,
                                         sentence_window<wf_stens>::facts),
                         [](const testing::TestParamInfo<sentence_window_facts>& info) {
                             // The mode becomes part of the test name, so it must be unique among
                             // the windows and made of letters, digits or underscores.
                             return std::string(info.param.mode);
                         });

TEST_P(SentenceTemplate, ShowsEachSentenceAsTextWithItsId) {
    EXPECT_EQ(line(1, "l.querySelector('.chinese').getAttribute('stensid')"), "s1");
    EXPECT_EQ(line(1, "l.querySelector('.pinyin').textContent"), "ni3 hao3 ma");
    EXPECT_EQ(line(3, "l.querySelector('.english').textContent"), "Fine & thanks");
    EXPECT_EQ(line(2, "l.querySelector('.chinese').textContent"),
              "<img src=x onerror=\"document.title='hacked'\">");
    EXPECT_EQ(ask("document.querySelectorAll('.chinese img').length"), 0);
    EXPECT_EQ(line(3, "l.classList.contains('noimage')"), true);
    // The data gives row 1 a picture for every template; a window without role pictures has to
    // ignore it and treat the row as having none.
    if (GetParam().role_pictures) {
        EXPECT_TRUE(line(1, "l.querySelector('img').getAttribute('src')")
                        .toString()
                        .endsWith("/l1/role.png"));
        EXPECT_EQ(line(1, "l.classList.contains('noimage')"), false);
    } else {
        EXPECT_EQ(ask("document.querySelectorAll('img').length"), 0);
        EXPECT_EQ(line(1, "l.classList.contains('noimage')"), true);
    }
}

TEST_P(SentenceTemplate, MarksTheReadingAndTheRecordingAndShowsOrHidesEachLine) {
    // The text has six characters: position 2 marks two as read and leaves four, and 7 has to stop
    // at the sixth.
    EXPECT_EQ(call(stens_action(3) + stens_position(3, 2)), "");
    EXPECT_EQ(line(3, "l.classList.contains('reading')"), true);
    EXPECT_EQ(line(3, "l.querySelector('.read').textContent"), "我很");
    EXPECT_EQ(line(3, "l.querySelector('.rest').textContent"), "好，谢谢");
    EXPECT_EQ(call(stens_position(3, 7)), ""); // one past the end on the last step
    EXPECT_EQ(line(3, "l.querySelector('.read').textContent"), "我很好，谢谢");
    EXPECT_EQ(call(stens_reset(3) + stens_action_rec(1)), "");
    EXPECT_EQ(marked(3), false);
    EXPECT_EQ(line(3, "l.querySelector('.chinese').textContent"), "我很好，谢谢");
    EXPECT_EQ(line(1, "l.classList.contains('recording')"), true);
    EXPECT_EQ(call(stens_reset(1)), "");
    EXPECT_EQ(marked(1), false);

    // The states add up: PY and WW hide pinyin and translation, while the Chinese text stays until
    // ZW is switched off.
    EXPECT_EQ(call(stens_show_state("PY", false) + stens_show_state("WW", false)), "");
    EXPECT_EQ(line(1, "getComputedStyle(l.querySelector('.pinyin')).display"), "none");
    EXPECT_EQ(line(3, "getComputedStyle(l.querySelector('.english')).display"), "none");
    EXPECT_EQ(line(3, "getComputedStyle(l.querySelector('.chinese')).display"), "block");
    EXPECT_EQ(call(stens_show_state("PY", true) + stens_show_state("ZW", false)), "");
    EXPECT_EQ(line(1, "getComputedStyle(l.querySelector('.pinyin')).display"), "block");
    EXPECT_EQ(line(1, "getComputedStyle(l.querySelector('.chinese')).display"), "none");
}

TEST_P(SentenceTemplate, IgnoresCallsForSentencesAndKindsItDoesNotHave) {
    // The names constructor and __proto__ are inherited by JavaScript objects, so a plain lookup
    // by sid or kind would find something that is no sentence.
    EXPECT_EQ(call("StensAction('s9'); StensPosition('s9','3'); StensPosition('s1','x');"
                   "StensActionRec(); StensReset('constructor'); StensShowState('XX',1);"
                   "StensShowState('__proto__',0); StensAction('__proto__');"),
              "");
    EXPECT_EQ(ask("document.querySelectorAll('.reading, .recording').length"), 0);
    EXPECT_EQ(ask("/hide/.test(document.body.className)"), false);
    EXPECT_NE(ask("document.title"), "hacked");
}

// The templates, the page data and the role picture all lie in a folder
// whose name holds characters that mean something in an address.
class SentencePageInAwkwardFolders : public SentencePage {
  protected:
    SentencePageInAwkwardFolders()
        : SentencePage("followread/index.html", testing_support::awkward_folder_name + u'/') {}
};

TEST_F(SentencePageInAwkwardFolders, ShowsItsSentencesAndTheRolePicture) {
    EXPECT_EQ(line(3, "l.querySelector('.english').textContent"), "Fine & thanks");
    // The src property gives the address as the page resolved it, unlike getAttribute; decoding it
    // fully must lead back to the file's path, awkward characters included.
    const QString picture = "l.querySelector('img').src";
    EXPECT_EQ(QUrl(line(1, picture).toString()).path(QUrl::FullyDecoded),
              g_currentdir + "l1/role.png");
}

class SingleSentencePage : public SentencePage {
  protected:
    SingleSentencePage() : SentencePage("single_stens/index.html") {}
    QVariant shown() {
        return ask("Array.from(document.querySelectorAll('.line')).map(function (l) {"
                   " return getComputedStyle(l).display !== 'none'; }).join()");
    }
};

TEST_F(SingleSentencePage, ShowsOneSentenceAtATimeAndIgnoresRowsItDoesNotHave) {
    EXPECT_TRUE(testing_support::wait_for([&] { return shown() == "true,false,false"; }));
    EXPECT_EQ(ask("document.getElementById('counter').textContent"), "1 / 3");
    EXPECT_EQ(call(stens_action(1) + stens_position(1, 2) + "GotoStens(3); StensAction(3);"), "");
    EXPECT_EQ(shown(), "false,false,true");
    EXPECT_EQ(ask("document.getElementById('counter').textContent"), "3 / 3");
    EXPECT_EQ(line(1, "l.classList.contains('reading')"), false); // left behind: reset
    // 0 and 4 lie just outside rows 1 to 3, and the other two calls give no number at all; row 3
    // has to stay in view.
    EXPECT_EQ(call("GotoStens(0); GotoStens(4); GotoStens('x'); GotoStens();"), "");
    EXPECT_EQ(shown(), "false,false,true");
}

} // namespace
