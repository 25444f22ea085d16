#include "client/animation/wsdy_flash.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/controls/control_button.h"
#include "client/controls/control_checkbox.h"
#include "client/controls/control_picbutton.h"
#include "client/exercise_mode/exercise_mode.h"
#include "client/newwords/wsdy_newword.h"
#include "client/newwords/wsdy_newword_new.h"
#include "client/onlinetalk/wsdy_onlinechat.h"
#include "client/sentence_exercises/wf_fullread.h"
#include "client/sentence_exercises/wf_partact.h"
#include "client/sidepanel/control_studytree.h"
#include "client/sidepanel/study_mode_table.h"
#include "client/study/control_studyweb.h"
#include "client/study/study_layout.h"
#include "client/study/testing/study_window_closing.h"
#include "client/study/w_study.h"
#include "client/study/wsdy_clients.h"
#include "client/texttools/pop_lesson.h"
#include "client/texttools/result_page.h"
#include "client/texttools/uo_temp_tool.h"
#include "client/wordgame/wf_nwgame.h"
#include "platform/core/string_functions.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/testing/next_dialog.h"
#include "platform/testing/recording_opener.h"
#include "platform/web/lesson_page_view.h"
#include "platform/web/web_browser.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/text_box.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

using testing_support::RecordingOpener;
using testing_support::ScriptedMessageBoxes;

using testing_support::page_wait_ms;

// A lesson page that keeps every display switch it is sent.
const char* const lesson_page = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<script>var notes = []; function getMenuNote(n, d) { notes.push(n + ',' + d); }</script>
</head><body><p id="line">你好！你叫什么名字？</p>
<span id="allread" softtype="AllRead">全文朗读</span>
</body></html>)";

// Holds a lesson in its plainest working state. Tests overwrite single files before calling
// open_lesson(), since the lesson folder is read when the lesson is set, and the constructor has
// already written its defaults by the time a test body runs.
class StudyWindow : public AppFolderTest {
  protected:
    // The lesson has no version.ini, one syntax item, an exercise root with nothing in it, and a
    // style file that names a picture for one mode only. The first test's expectations follow from
    // these four facts.
    StudyWindow() {
        g_currentuser.mid = "learner";
        g_curlanguageinifille = "en.ini";
        // The captions here are what later tests look for: "Study" in the window title, "Error"
        // and "Reading aloud" on message boxes, "Read aloud" in the page's menu.
        folder.write("language/en.ini", "[WSTUDY]\nWSTUDY_Title=Study\nmsgtError=Error\n"
                                        "msgTTSHint=Reading aloud\ncb_read=Read aloud\n");
        lesson = folder.path() + "users/learner/l1/";
        folder.write("users/learner/l1/main.html", lesson_page);
        folder.write("users/learner/l1/syntax.xml", "<syntax><item/></syntax>");
        folder.write("users/learner/l1/exercise.xml", "<exercise/>");
        folder.write("users/learner/l1/style.ini", "[CLIENT_BACKIMAGE]\r\nallread=img\\a.jpg\r\n");
    }
    // Closing here also covers a test that stopped early at a failed ASSERT, so no study window is
    // carried into the next test through global_window.
    ~StudyWindow() override { EXPECT_TRUE(close_study_window()); }

    // Uses a lesson name that itself contains brackets, so the title check can tell that they
    // survive being wrapped in another pair: "Unit [3]" becomes "Study - [Unit [3]]".
    w_study* open_lesson() {
        w_study* study = window_open<w_study>();
        EXPECT_EQ(study->setcurrentlesson("l1", "Unit [3]"), 1);
        return study;
    }

    // Waits for the lesson page and its bridge.
    void wait_for_page(w_study* study) {
        // A finished document is not enough: the second wait asks the page itself whether its
        // script function exists, because calls made through evaluate() or the display switches
        // depend on it. A failed ASSERT leaves only this helper, and the calling test goes on with
        // the failure recorded.
        platform::LessonPageView* view = study->uo_web->ole_web;
        ASSERT_TRUE(testing_support::wait_for([&] { return study->uo_web->m_isdocreadfinished; },
                                              page_wait_ms));
        ASSERT_TRUE(testing_support::wait_for(
            [&] { return evaluate(view, "typeof getMenuNote").toString() == "function"; },
            page_wait_ms));
    }

    // The web engine runs scripts in another process and delivers the value through a callback, so
    // the call is made synchronous by polling. The optional tells "no answer yet" apart from an
    // answer that is itself an empty value, such as that of a script that returns nothing. After a
    // time-out the test is marked failed and an empty QVariant is returned.
    static QVariant evaluate(platform::LessonPageView* view, const QString& script) {
        std::optional<QVariant> result;
        view->view()->page()->runJavaScript(script, [&](const QVariant& value) { result = value; });
        EXPECT_TRUE(testing_support::wait_for([&] { return result.has_value(); }, page_wait_ms));
        return result.value_or(QVariant());
    }

    // Builds what a click on the page would hand over, so clickhtmlobject() can be tested without
    // loading the page or moving the mouse.
    static platform::PageElement element(const QString& softtype, const QString& source) {
        return {"span", {{"softtype", softtype}, {"softsrcfile", source}}};
    }

    // Absolute path of the lesson folder, ending in a slash so that file names can be appended
    // directly. The windows under test keep it in the same form, which is why it is compared with
    // their members unchanged.
    QString lesson;
};

// Checks the default lesson offline, where the missing or empty files each switch one part of the
// side panel off.
TEST_F(StudyWindow, OpensALessonWithItsPageAndSidePanelAndWritesThePageSettings) {
    w_study* study = open_lesson();
    EXPECT_TRUE(study->isVisible());
    EXPECT_EQ(study->windowTitle(), "Study - [Unit [3]]");
    EXPECT_EQ(study->getcurrentlessonid(), "l1");
    EXPECT_EQ(study->m_currentlessonsdir, lesson);
    EXPECT_EQ(study->m_currentlessonshtml, lesson + "main.html");
    // Without a version.ini the page format falls back to "0001", and with it the box uo_7 is
    // disabled and greyed and uo_2 starts unchecked. The next test has the opposite case with
    // "0002".
    EXPECT_EQ(study->m_parseversion, "0001");
    EXPECT_EQ(study->uo_web->ole_web->address(),
              QUrl::fromLocalFile(lesson + "main.html").toString(QUrl::FullyEncoded));
    control_studytree_client* page = study->uo_left->uo_study;
    EXPECT_FALSE(page->uo_2->uo_7->isEnabled());
    EXPECT_EQ(page->uo_2->uo_7->st_1->textcolor(), rgb_color(200, 200, 200));
    EXPECT_FALSE(page->uo_2->uo_2->m_checked);
    EXPECT_TRUE(page->uo_1->uo_6->isEnabled());  // syntax with an item
    EXPECT_FALSE(page->uo_4->uo_2->isEnabled()); // exercise without one
    EXPECT_FALSE(page->uo_3->uo_5->isEnabled()); // offline
    // The page settings go to the learner's own temp folder and leave the shared resource folder
    // untouched.
    EXPECT_FALSE(QFile::exists(folder.file("Resource/xmlparse/collocate.js")));
    // The style entry "img\a.jpg" comes out with a forward slash and the lesson folder in front of
    // it. The six modes without an entry still get their variable, set to an empty string, so a
    // page script can read each name without an undefined error.
    EXPECT_EQ(folder.read("users/learner/temp/collocate.js"),
              "var g_backimagefile_allread=\"" + lesson.toUtf8() +
                  "img/a.jpg\";\r\nvar g_backimagefile_actread=\"\";\r\n"
                  "var g_backimagefile_followread=\"\";\r\nvar g_backimagefile_newword=\"\";\r\n"
                  "var g_backimagefile_syntax=\"\";\r\nvar g_backimagefile_exercise=\"\";\r\n"
                  "var g_backimagefile_singlestens=\"\";\r\n");
}

// Both files have to be written before open_lesson(), and the login flag set as well, because the
// side panel's state is settled while the lesson opens.
TEST_F(StudyWindow, ALaterPageFormatSwitchesTheNewWordsBoxOnAndOnlineKeepsTheTalk) {
    folder.write("users/learner/l1/version.ini", "[Parse]\r\nVerID=0002\r\n");
    folder.write("users/learner/l1/exercise.xml", "<exercise><item/></exercise>");
    g_isonlinelogin = true;
    w_study* study = open_lesson();
    control_studytree_client* page = study->uo_left->uo_study;
    EXPECT_EQ(study->m_parseversion, "0002");
    EXPECT_TRUE(page->uo_2->uo_2->m_checked);
    EXPECT_TRUE(page->uo_2->uo_7->isEnabled());
    EXPECT_TRUE(page->uo_4->uo_2->isEnabled());
    EXPECT_TRUE(page->uo_3->uo_5->isEnabled());
}

// What the windows write for their own pages (the result page's, the
// new-words book's, the page settings) is not the lesson page's to read,
// where it lies now nor where it lay before.
TEST_F(StudyWindow, TheLessonPageCannotReadThePageDataOfOtherWindows) {
    w_study* study = open_lesson();
    wait_for_page(study);
    // Opening the lesson has produced the page settings; this click and the published result page
    // produce the other two files. They are checked for existence first, since a request for a
    // file that was never written would fail for the wrong reason.
    study->clickhtmlobject(element("newwords", "名字"));
    ASSERT_TRUE(publish_result_page(QStringLiteral("<stensroot/>")));
    const QString temp = folder.path() + "users/learner/temp/";
    const QString templates = folder.path() + "Resource/xmlparse/";
    const QStringList written = {temp + "collocate.js", temp + "dicsearch/xmlfilepath.js",
                                 temp + "newword/openinfo.js"};
    for (const QString& path : written)
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    // The page asks as every page script may: by its own origin's paths.
    const auto status = [&](const QString& path) {
        // The request is synchronous (the third argument of open is false), so the status is known
        // when the function returns. A request the browser refuses outright throws and is turned
        // into -1, which counts as unreadable just like an error status.
        return evaluate(study->uo_web->ole_web,
                        QStringLiteral("(function () {"
                                       "  var request = new XMLHttpRequest();"
                                       "  try {"
                                       "    request.open('GET', encodeURI(%1), false);"
                                       "    request.send();"
                                       "  } catch (e) { return -1; }"
                                       "  return request.status;"
                                       "})()")
                            .arg(script_string(path)))
            .toInt();
    };
    // The control case: the same request succeeds for the lesson's own page, so the refusals that
    // follow cannot come from a request that never works.
    EXPECT_EQ(status(lesson + "main.html"), 200);
    for (const QString& path :
         written + QStringList{templates + "collocate.js", templates + "dicsearch/xmlfilepath.js",
                               templates + "newword/openinfo.js"})
        EXPECT_NE(status(path), 200) << path.toStdString();
}

// Removes the page after the fixture wrote it, so the lesson folder exists and only main.html is
// missing. The window is held by QPointer because it goes away by itself after the failure and a
// plain pointer would dangle.
TEST_F(StudyWindow, ALessonWithoutItsPageIsReportedAndNothingShows) {
    ScriptedMessageBoxes boxes;
    // A marker in place of the page settings: if opening wrote them before finding the page
    // missing, the text would no longer be "kept".
    folder.write("users/learner/temp/collocate.js", "kept");
    QFile::remove(lesson + "main.html");
    QPointer<w_study> study = window_open<w_study>();
    EXPECT_EQ(study->setcurrentlesson("l1", "Unit 1"), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Error");
    EXPECT_FALSE(study && study->isVisible());
    EXPECT_EQ(folder.read("users/learner/temp/collocate.js"), "kept");
    // Deletion happens later in the event loop, and the inner clients window has to disappear
    // together with the study window.
    EXPECT_TRUE(
        testing_support::wait_for([&] { return !study && !global_window<wsdy_clients>(); }));
}

// Compares the live controls with the result of the pure layout function for the same client size,
// so the numbers are not repeated here except for a few fixed distances.
TEST_F(StudyWindow, LaysItsControlsOutInUnits) {
    w_study* study = open_lesson();
    // The window opens maximised, and a maximised window would not take the size set on the next
    // line.
    study->showNormal();
    set_unit_geometry(*study, {0, 0, 3616, 2264});
    const UnitRect client = unit_geometry(*study);
    const study_layout l = lay_out_study_window(client.width, client.height, 851, 150);
    // The resize reaches the controls through the event loop; once the close button is in its
    // place the others can be read.
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return study->p_close->unit_geometry().x == l.p_close.x; }));
    // Places the left edge of p_min 3 * 87 + 80 = 341 units from the right border of the client
    // area.
    EXPECT_EQ(study->p_min->unit_geometry().x + 3 * 87 + 80, client.width);
    EXPECT_EQ(study->uo_left->unit_geometry().height, l.uo_left.height);
    const UnitRect clients = unit_geometry(*global_window<wsdy_clients>());
    EXPECT_NEAR(clients.x, 851, 5);
    EXPECT_NEAR(clients.y, 150, 4);
    EXPECT_NEAR(clients.width, l.wsdy_clients.width, 5);
    EXPECT_NEAR(clients.height, l.wsdy_clients.height, 4);
    const UnitRect web = study->uo_web->ole_web->unit_geometry();
    EXPECT_EQ(web.x, 37);
    // 74 is twice the left inset of 37, so the page has equal margins on both sides.
    EXPECT_EQ(web.width, study->uo_web->unit_width() - 74);
    EXPECT_EQ(web.height, study->uo_web->unit_height() - 56);
}

TEST_F(StudyWindow, PageElementsActByTheirSofttypeInAnyLetterCase) {
    // A real movie is needed because the test later asks for more than one frame, which a dummy
    // file could not give.
    QFile movie(QStringLiteral(MORIVANTA_APP_DIR "/Resource/help/stdy_flash.swf"));
    ASSERT_TRUE(movie.open(QIODevice::ReadOnly));
    folder.write("users/learner/l1/flash/a.swf", movie.readAll());
    w_study* study = open_lesson();
    const QString word = QString::fromUtf8("名字");
    // The two spellings lead to two different windows: "NewWords1" opens wsdy_newword and
    // "newwords" opens wsdy_newword_new.
    study->clickhtmlobject(element("NewWords1", word));
    study->clickhtmlobject(element("newwords", "Ming"));
    // The file on disk is flash/a.swf, so the element's "Flash/A.SWF" is found only if the file
    // name, too, is matched without regard to letter case.
    study->clickhtmlobject(element("FLASHZOOMOUT", "Flash/A.SWF"));
    ASSERT_TRUE(global_window<wsdy_newword>() && global_window<wsdy_newword_new>() &&
                global_window<wsdy_flash>());
    EXPECT_EQ(global_window<wsdy_newword>()->sle_1->text(), word);
    EXPECT_EQ(global_window<wsdy_newword>()->m_lessonpath, lesson);
    EXPECT_EQ(global_window<wsdy_newword_new>()->m_curlessondir, lesson);
    EXPECT_TRUE(global_window<wsdy_newword_new>()->m_selfrecsoundfile.startsWith(lesson +
                                                                                 "_self_newword/"));
    EXPECT_GT(global_window<wsdy_flash>()->ole_1->total_frames(), 1);
    EXPECT_EQ(global_window<wsdy_flash>()->parentWidget(), study);

    // The mode names themselves start nothing; their page spellings do.
    for (const char* nothing : {"fullread", "followread", "partact", "", "study"})
        EXPECT_EQ(study->clickhtmlobject(element(nothing, "")), 1);
    // An element without any attributes is accepted as well and returns 1, the same as an unknown
    // softtype. The return value therefore does not say whether something opened, and the windows
    // themselves have to be looked at.
    EXPECT_EQ(study->clickhtmlobject(platform::PageElement()), 1);
    // Has to come before the next two clicks, which open exactly these windows.
    EXPECT_EQ(global_window<wf_fullread>(), nullptr);
    EXPECT_EQ(global_window<wf_partact>(), nullptr);
    study->clickhtmlobject(element("AllRead", ""));
    study->clickhtmlobject(element("roleREAD", ""));
    ASSERT_TRUE(global_window<wf_fullread>() && global_window<wf_partact>());
    EXPECT_EQ(global_window<wf_fullread>()->m_curlessondir, lesson);
    // The element type is spelled out because the three pointers have different classes, from
    // which the compiler could not deduce a common list type.
    for (auto* closing : std::initializer_list<QWidget*>{global_window<wsdy_newword>(),
                                                         global_window<wsdy_newword_new>(),
                                                         global_window<wsdy_flash>()})
        closing->close();
}

// The first request names a file that does exist, one level above the lesson (l1/../other.mp3), so
// its refusal is about the place and not about a missing file. The third differs from the file on
// disk in letter case only and has to open.
TEST_F(StudyWindow, MediaOpensOnlyAPlainFileOfTheLesson) {
    RecordingOpener opener;
    folder.write("users/learner/l1/sound/s1.mp3", "x");
    folder.write("users/learner/other.mp3", "x");
    w_study* study = open_lesson();
    study->clickhtmlobject(element("media", "../other.mp3"));
    study->clickhtmlobject(element("media", "../../../etc/passwd"));
    study->clickhtmlobject(element("Media", "Sound/S1.MP3"));
    ASSERT_TRUE(testing_support::wait_for([&] { return !opener.opened().empty(); }));
    // The refused requests were made first, so comparing the whole list, not just its last entry,
    // shows that neither of them reached the opener.
    EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl::fromLocalFile(lesson + "sound/s1.mp3")});
}

TEST_F(StudyWindow, StudyModesOpenOnceOverThePageAndTheToolsBarGivesWay) {
    w_study* study = open_lesson();
    wsdy_clients* clients = global_window<wsdy_clients>();
    // Names are matched without regard to letter case but are not trimmed: a blank before or after
    // makes them unknown. Unlike clickhtmlobject(), an unknown name gives 0 here.
    for (const char* no_mode : {" partact", "partact ", "study", ""})
        EXPECT_EQ(study->action_functions(no_mode), 0) << no_mode;
    EXPECT_EQ(global_window<wf_partact>(), nullptr);

    EXPECT_EQ(study->action_functions("FullRead"), 1);
    // Full reading leaves the tools bar in place; role play, opened next, takes its room. The bar
    // therefore depends on which modes are open, not on whether one is.
    EXPECT_TRUE(clients->uo_1->isVisibleTo(clients));
    EXPECT_EQ(study->action_functions("PartAct"), 1);
    wf_partact* partact = global_window<wf_partact>();
    wf_fullread* fullread = global_window<wf_fullread>();
    ASSERT_TRUE(partact && fullread);
    // The exercises are children placed inside the clients area, not windows of their own, so they
    // move and close with it.
    EXPECT_EQ(partact->parentWidget(), clients);
    EXPECT_FALSE(partact->isWindow());
    EXPECT_FALSE(clients->isWindow());
    EXPECT_TRUE(partact->isVisibleTo(clients));
    EXPECT_EQ(partact->m_curlessondir, lesson);
    EXPECT_FALSE(clients->uo_1->isVisibleTo(clients));
    EXPECT_FALSE(clients->st_mov->isVisibleTo(clients));
    // With the bar gone, the page and the exercise that was already open both stretch to the full
    // height, not only the newly opened one.
    const UnitRect page = unit_geometry(*clients);
    EXPECT_EQ(clients->uo_web->unit_height(), page.height);
    EXPECT_EQ(unit_geometry(*fullread).height, page.height);

    // Raised, not loaded again.
    study->m_currentlessonsdir = "elsewhere/";
    // The lesson folder was changed to a marker value just before. A reload would have copied it
    // into the window, whereas raising the existing one leaves the old path.
    EXPECT_EQ(study->action_functions("partact"), 1);
    EXPECT_EQ(partact->m_curlessondir, lesson);

    EXPECT_EQ(study->action_functions("nwordgame"), 1);
    // The counterpart: a mode opened for the first time does take the changed folder.
    EXPECT_EQ(global_window<wf_nwgame>()->uo_1->m_datadir, "elsewhere/");

    // Full reading stays open while these two close, and the tools bar still returns.
    global_window<wf_nwgame>()->close();
    partact->close();
    EXPECT_TRUE(clients->uo_1->isVisibleTo(clients));
    EXPECT_TRUE(clients->st_mov->isVisibleTo(clients));
    EXPECT_LT(clients->uo_web->unit_height(), page.height);
}

// A row of the table of modes whose window asks for another mode's page, or
// two rows with one window or one page, would show the wrong page beside it.
TEST_F(StudyWindow, EachStudyModeOpensAWindowOfItsOwnBesideItsOwnSidePage) {
    // Gives the exercises that work on sentences and roles one row each to load.
    folder.write("users/learner/l1/jresourcefile/sentsfile.txt", "你好\ts1.wav\tA\n");
    folder.write("users/learner/l1/jresourcefile/rolefile.txt", "A\tMing\n");
    w_study* study = open_lesson();
    wsdy_clients* clients = global_window<wsdy_clients>();
    const auto exercise_windows = [&] {
        // Direct children only, so that windows nested deeper inside an exercise are not counted
        // as further ones.
        return clients->findChildren<platform::Window*>(Qt::FindDirectChildrenOnly);
    };
    // Windows already in the area before any mode opens; taking them out of each later list leaves
    // just the one the row opened.
    const QList<platform::Window*> before = exercise_windows();
    QSet<QString> windows;
    QSet<control_studytree_sidepage*> pages;
    for (const study_mode_row& row : study_modes) {
        SCOPED_TRACE(row.mode);
        ASSERT_EQ(study->action_functions(row.mode), 1);
        QList<platform::Window*> opened = exercise_windows();
        for (platform::Window* window : before)
            opened.removeOne(window);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0]->isVisible());
        EXPECT_EQ(row.open_window(), opened[0]);
        // Sets drop duplicates, so at the end their sizes equal the number of rows only if no two
        // rows share a window class or a side page.
        windows << opened[0]->metaObject()->className();
        control_studytree_sidepage* page = row.side_page(*study->uo_left);
        pages << page;
        EXPECT_EQ(study->uo_left->uo_curshowobject, page);
        // The window has to be really gone before the next row, or it would be counted again as
        // opened. Once it is, the panel must be back on its general study page.
        QPointer<platform::Window> closing = opened[0];
        closing->close();
        ASSERT_TRUE(testing_support::wait_for([&] { return closing.isNull(); }));
        EXPECT_EQ(study->uo_left->uo_curshowobject, study->uo_left->uo_study);
    }
    EXPECT_EQ(windows.size(), qsizetype(study_modes.size()));
    EXPECT_EQ(pages.size(), qsizetype(study_modes.size()));
}

// Each exercise window closes with the study window as it closes by itself:
// once, after the study window, while the side panel is still there.
TEST_F(StudyWindow, ClosingTheStudyWindowClosesTheExerciseWindowItHolds) {
    folder.write("users/learner/l1/jresourcefile/sentsfile.txt",
                 "你好\ts1.wav\tA\n再见\ts2.wav\tB\n");
    folder.write("users/learner/l1/jresourcefile/rolefile.txt", "A\tMing\nB\tLi\n");
    const QString temp = folder.path() + "users/learner/temp/";
    // One row for each exercise, with the traces it leaves in the temp folder. A null means there
    // is nothing to look for, and the checks below skip it.
    const struct {
        const char* mode;
        const char* data;       // the page data it writes, or none
        const char* recordings; // the folder of its recordings, or none
    } modes[] = {{"followread", "fread.xml", "followread"},
                 {"partact", "tread.xml", "partact"},
                 {"fullread", "aread.xml", nullptr},
                 {"stens", "singlestens.xml", nullptr},
                 {"syntax", nullptr, nullptr},
                 {"nwordgame", nullptr, nullptr},
                 {"exercise", nullptr, nullptr}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        w_study* study = open_lesson();
        ASSERT_EQ(study->action_functions(m.mode), 1);
        QStringList side_pages; // asked for, with whether the panel was there
        // The setter returns the calls that were in force, so passing an empty set is the way to
        // read them. The empty set stays in place only until the watched one replaces it, with no
        // window opened or closed in between.
        const exercise_mode_calls installed = set_exercise_mode_calls({});
        exercise_mode_calls watched = installed;
        // Notes the request and whether the panel could be reached at that moment, then passes it
        // on, so the closing runs as it normally would.
        watched.show_study_side_page = [&](const QString& page) {
            const w_study* open = global_window<w_study>();
            side_pages << page + (open && open->uo_left ? " on the panel" : " nowhere");
            installed.show_study_side_page(page);
        };
        if (m.data) {
            ASSERT_TRUE(QFile::exists(temp + m.data));
        }
        const auto recording = [&](const char* row) {
            return QStringLiteral("%1/%2.wav").arg(QLatin1String(m.recordings), QLatin1String(row));
        };
        // Puts two recordings where the exercise would have left them, to see that closing deletes
        // them.
        for (const char* row : {"1", "2"})
            if (m.recordings)
                folder.write("users/learner/temp/" + recording(row), "x");
        set_exercise_mode_calls(watched);
        study->close(); // the windows within it close during the call
        // The watching function refers to local variables of this loop pass, so it must not stay
        // installed beyond it.
        set_exercise_mode_calls(installed);
        // The study window, closed first, is no longer asked for its panel.
        EXPECT_EQ(side_pages, QStringList{" nowhere"});
        // close() only schedules the deletion, so the pointer is still good here and the wait can
        // see it being cleared. The next pass needs the window gone to start with a fresh one.
        QPointer<w_study> closed = study;
        ASSERT_TRUE(testing_support::wait_for([&] { return closed.isNull(); }));
        if (m.data) {
            EXPECT_FALSE(QFile::exists(temp + m.data));
        }
        for (const char* row : {"1", "2"})
            if (m.recordings) {
                EXPECT_FALSE(QFile::exists(temp + recording(row))) << row;
            }
    }
}

// The browser's page setup, print preview and save-as, each asking in its
// dialog over the lesson page first; page setup and preview share a printer.
class StudyPagePrinting : public StudyWindow {
  protected:
    // Waits for the page to load because printing and saving work on its contents. Returns the
    // view so that tests can check which widget the dialogs belong to.
    platform::LessonPageView* open_page() {
        w_study* study = open_lesson();
        platform::LessonPageView* view = study->uo_web->ole_web;
        EXPECT_TRUE(testing_support::wait_for([&] { return view->page_loaded(); }, page_wait_ms));
        return view;
    }
    // Once the preview has drawn the page: closed earlier, while it draws,
    // its modal loop would start after the close and wait for ever.
    static bool shows_pages(QPrintPreviewDialog& dialog) {
        // The preview widget may not be there yet, or may have no pages; both give false, meaning
        // the dialog is not to be closed yet.
        const auto* pages = dialog.findChild<QPrintPreviewWidget*>();
        return pages && pages->pageCount() > 0;
    }
};

TEST_F(StudyPagePrinting, PageSetupAsksOverThePageAndKeepsThePrinterForThePreview) {
    platform::LessonPageView* view = open_page();
    QPrinter* setup_printer = nullptr;
    // Set up before the call because the dialog is modal: lesson_print() returns only after it has
    // been answered.
    testing_support::NextDialog<QPageSetupDialog> setup([&](QPageSetupDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), view->view());
        setup_printer = dialog.printer();
        return true;
    });
    // The two names are easily mixed up: lesson_print() brings up the page setup, print_lesson()
    // further down the preview.
    global_window<w_study>()->lesson_print();
    EXPECT_TRUE(setup.answered());
    QPrinter* preview_printer = nullptr;
    testing_support::NextDialog<QPrintPreviewDialog> preview([&](QPrintPreviewDialog& dialog) {
        preview_printer = dialog.printer();
        return shows_pages(dialog);
    });
    global_window<w_study>()->print_lesson();
    EXPECT_TRUE(preview.answered());
    // Compares the printer objects themselves, so settings made in the first dialog apply in the
    // second. The null test matters because two dialogs that were never seen would otherwise
    // compare equal.
    EXPECT_TRUE(setup_printer && setup_printer == preview_printer);
}

TEST_F(StudyPagePrinting, PrintPreviewShowsTheLessonPage) {
    platform::LessonPageView* view = open_page();
    testing_support::NextDialog<QPrintPreviewDialog> preview([&](QPrintPreviewDialog& dialog) {
        EXPECT_EQ(dialog.parentWidget(), view->view());
        return shows_pages(dialog);
    });
    global_window<w_study>()->print_lesson();
    EXPECT_TRUE(preview.answered());
}

TEST_F(StudyPagePrinting, SaveAsSavesThePageWhereTheLearnerChooses) {
    open_page();
    const QString saved = folder.path() + "saved/lesson.html";
    QDir().mkpath(folder.path() + "saved");
    // The first function says when the dialog is ready, at once in this case; the second answers
    // it by choosing the file and accepting.
    testing_support::NextDialog<QFileDialog> choose([](QFileDialog&) { return true; },
                                                    [&](QFileDialog& dialog) {
                                                        dialog.selectFile(saved);
                                                        // QFileDialog makes accept() protected while QDialog
                                                        // has it public. The cast only gets past that; the
                                                        // call is virtual and still runs the file dialog's
                                                        // own version.
                                                        static_cast<QDialog&>(dialog).accept();
                                                    });
    global_window<w_study>()->save_as();
    EXPECT_TRUE(choose.answered());
    // The browser writes the file in the background. Until it exists and holds the lesson's
    // sentence the check gives false and is tried again, so a half-written file does not end the
    // wait.
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            QFile file(saved);
            return file.open(QIODevice::ReadOnly) &&
                   QString::fromUtf8(file.readAll()).contains("你叫什么名字");
        },
        page_wait_ms));
}

// Small dictionaries with a single word keep the expected texts short. They are written, and their
// names set, before the window opens.
TEST_F(StudyWindow, ASelectionGoesToTheToolsBarAndRunsTheChosenAction) {
    g_ch_length = 4;
    pinyin_file = "py.txt";
    dic_file = "dic.txt";
    folder.write("Resource/dictionary/py.txt", "中国\tzhōngguó\n");
    folder.write("Resource/dictionary/dic.txt", "中国\tZhong1 guo2\t\t\t\t\t/China/\t中國\n");
    folder.write("Resource/dictionary/gb2big5.ini", "[CODE]\nJT=国\nFT=國\n");
    folder.write("Resource/xmlparse/dicsearch/index.html", "<html></html>");
    w_study* study = open_lesson();
    mouse_option = "none";
    // One character above the limit: 501 go in and 500 are kept, both in the window and in the
    // tools bar.
    EXPECT_EQ(study->setcurrentselecttext(QString(501, u'字')), 1);
    EXPECT_EQ(study->m_curtxt, QString(500, u'字'));
    EXPECT_EQ(study->uo_1->getcurtext(), QString(500, u'字'));

    const struct {
        const char* option;
        // What the tools bar shows for the selected word. In the conversion to traditional
        // characters, 国 is in the table and becomes 國, while 中 is not and stays. The option is
        // matched exactly, so "PINYIN" does nothing, unlike the mode names and softtypes.
        const char* result;
    } cases[] = {{"pinyin", "中国[zhōngguó]\n"},
                 {"trans", "中国：China;\n"},
                 {"tobig5", "中國"},
                 {"none", "kept"},
                 {"PINYIN", "kept"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        mouse_option = c.option;
        // Refilled before each case, so that an action that does nothing shows as "kept" and not
        // as the result of the case before.
        study->uo_1->mle_1->setPlainText("kept");
        EXPECT_EQ(study->setcurrentselecttext(QString::fromUtf8("中国")), 1);
        EXPECT_EQ(study->uo_1->mle_1->toPlainText(), QString::fromUtf8(c.result));
    }
    // The analysis writes its result to the temp folder and shows it in a separate top-level
    // window, which the study window's closing is not relied on to remove; hence the loop that
    // closes it by name.
    mouse_option = "analyse";
    study->setcurrentselecttext(QString::fromUtf8("中国"));
    EXPECT_TRUE(QFile::exists(folder.file("users/learner/temp/_dicsc.xml")));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "wv_web")
            window->close();
    // An empty selection is passed on too and clears the tools bar's text instead of leaving the
    // last word.
    study->setcurrentselecttext(QString());
    EXPECT_EQ(study->uo_1->getcurtext(), QString());
}

TEST_F(StudyWindow, WithoutAVoiceLibraryReadingAloudOffersTheToolsPage) {
    RecordingOpener opener;
    ScriptedMessageBoxes boxes;
    // A local address, and the recording opener keeps the link from reaching a browser, so nothing
    // goes out to the network.
    g_webhttpaddr = "http://127.0.0.1:9/";
    w_study* study = open_lesson();
    // Answers are queued before the call that shows the box. Answer 2 declines and answer 1
    // accepts; the single link at the end shows that only the second opened the page.
    boxes.answer_next(2);
    study->of_readtxt(QString::fromUtf8("你好"));
    boxes.answer_next(1);
    study->of_readtxt(QString::fromUtf8("你好"));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].title, "Reading aloud");
    ASSERT_TRUE(testing_support::wait_for([&] { return !opener.opened().empty(); }));
    EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl("http://127.0.0.1:9/web/SmallTools.aspx")});
}

TEST_F(StudyWindow, DisplaySwitchesCallThePageAndTheBoxesHoldTheirState) {
    w_study* study = open_lesson();
    // Sent before the page is ready. It must be dropped without harm: the expected notes below
    // have no entry for it.
    study->setcontentstate("hidepinyin", "true");
    wait_for_page(study);
    const std::pair<const char*, const char*> calls[] = {
        {"HidePinyin", "TRUE"},  {"hidepinyin", ""},     {"hidepinyin", "1"},
        {"showversion", "true"}, {"newword", "false"},   {"hidechinese", "true"},
        {"hideversion", "true"}, {"jianfanhuhuan", "x"}, {"other", "true"}};
    for (const auto& [name, state] : calls)
        study->setcontentstate(name, state);
    platform::LessonPageView* view = study->uo_web->ole_web;
    // Each note is a switch number and 1 or 0. Only "true" in any letter case gives 1, so "TRUE"
    // yields "3,1" while an empty state, "1" and "x" yield 0. The nine calls leave eight notes
    // because "other" is unknown and sends nothing.
    const QString expected = "3,1|3,0|3,0|2,1|1,0|4,1|5,1|6,0";
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return evaluate(view, "notes.join('|')").toString() == expected; }, page_wait_ms))
        << evaluate(view, "notes.join('|')").toString().toStdString();

    control_checkbox* box = study->uo_left->uo_study->uo_2->uo_7;
    // Sending the switch to the page above did not tick the box: the state is read from the side
    // panel's control, not from what the page was last told. Unknown names read as false.
    EXPECT_FALSE(study->getcontentshowstate("jianfanhuhuan"));
    box->setstate(true);
    EXPECT_TRUE(study->getcontentshowstate("JianFanHuHuan"));
    EXPECT_FALSE(study->getcontentshowstate("showversion"));
    EXPECT_FALSE(study->getcontentshowstate("other"));
}

// The side panel's simplified/traditional switch is read when the game opens.
TEST_F(StudyWindow, TheWordGameHoldsTheWordsInTraditionalCharactersWhenChosen) {
    // The two lines are paired by position: 汉 with 漢, 语 with 語, 说 with 說. 话 is left out on
    // purpose, so the second word comes out half converted as 說话.
    folder.write("Resource/dictionary/gb2big5.ini", "[CODE]\r\nJT=汉语说\r\nFT=漢語說\r\n");
    folder.write("users/learner/l1/jresourcefile/newwordfile.txt",
                 "汉语\thàn yǔ\t\t汉语 Chinese\n说话\tshuō huà\t\tto speak\n");
    w_study* study = open_lesson();
    study->uo_left->uo_study->uo_2->uo_7->setstate(true);
    ASSERT_EQ(study->action_functions("nwordgame"), 1);
    const platform::DataTable& words = global_window<wf_nwgame>()->uo_1->dwm;
    EXPECT_EQ(words.text(1, "m_word"), "漢語");
    EXPECT_EQ(words.text(2, "m_word"), "說话");
    // Only the word itself is converted; the explanation keeps its simplified characters.
    EXPECT_EQ(words.text(1, "m_version"), "汉语 Chinese");
    global_window<wf_nwgame>()->close();
    // A game still open would only be raised by the next action and would keep its old words.
    ASSERT_TRUE(testing_support::wait_for([] { return global_window<wf_nwgame>() == nullptr; }));

    study->uo_left->uo_study->uo_2->uo_7->setstate(false);
    study->action_functions("nwordgame");
    EXPECT_EQ(global_window<wf_nwgame>()->uo_1->dwm.text(1, "m_word"), "汉语");
    global_window<wf_nwgame>()->close();
}

TEST_F(StudyWindow, ClicksOnTheLessonPageReachTheStudyWindow) {
    mouse_option = "none";
    w_study* study = open_lesson();
    wait_for_page(study);
    platform::LessonPageView* view = study->uo_web->ole_web;
    // A first click may come before the page reacts to the mouse, so it is repeated, with half a
    // second each time for the window to appear, until the overall time is up.
    ASSERT_TRUE(testing_support::wait_for(
        [&] {
            testing_support::click_page_element(*view, "allread");
            return testing_support::wait_for([] { return global_window<wf_fullread>() != nullptr; },
                                             500);
        },
        page_wait_ms));
    // Dragging from one end of the element to the other selects its whole line, which then has to
    // travel from the page to the window and on to the tools bar.
    testing_support::drag_over_page(*view, "line", "line");
    const QString line = QString::fromUtf8("你好！你叫什么名字？");
    EXPECT_TRUE(testing_support::wait_for([&] { return study->m_curtxt == line; }, page_wait_ms))
        << study->m_curtxt.toStdString();
    EXPECT_EQ(study->uo_1->getcurtext(), line);

    testing_support::click_page_element(*view, "line", Qt::RightButton);
    pop_lesson* menu = nullptr;
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            // The menu is a popup that appears some time after the click, so it is looked for as
            // the active popup; a popup of another class is ignored by the cast.
            menu = qApp->activePopupWidget() ? qobject_cast<pop_lesson*>(qApp->activePopupWidget())
                                             : nullptr;
            return menu != nullptr;
        },
        page_wait_ms));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_read->text(), "Read aloud");
    // Without a voice library, reading aloud asks about the voice data.
    ScriptedMessageBoxes boxes;
    // Declines the offer, so the only trace is the box itself. It is shown during trigger(), which
    // is why it can be counted without waiting.
    boxes.answer_next(2);
    menu->m_read->trigger();
    menu->close();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Reading aloud");
}

TEST_F(StudyWindow, TheSidePanelsButtonsAndBoxesReachTheStudyWindow) {
    w_study* study = open_lesson();
    // The clicks below go through real mouse events, so the window has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(study));
    wait_for_page(study);
    control_studytree_client* page = study->uo_left->uo_study;
    // The click ticks the box and reaches the page as "3,1", the same note that switching
    // hidepinyin on gives.
    QTest::mouseClick(page->uo_2->uo_4, Qt::LeftButton);
    EXPECT_TRUE(page->uo_2->uo_4->m_checked);
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return evaluate(study->uo_web->ole_web, "notes.join('|')").toString() == "3,1"; },
        page_wait_ms));

    // The exercise then takes the panel over with its own page.
    QTest::mouseClick(page->uo_1->uo_2, Qt::LeftButton);
    ASSERT_NE(global_window<wf_fullread>(), nullptr);
    EXPECT_EQ(global_window<wf_fullread>()->m_curlessondir, lesson);
    EXPECT_FALSE(page->isVisibleTo(study));
}

// Checks only the start and the end of the address: the talk page it opens and the lesson it is
// for. What stands between them is left open.
TEST_F(StudyWindow, TheOnlineTalkOpensForTheLesson) {
    g_webhttpaddr = "http://127.0.0.1:9/";
    w_study* study = open_lesson();
    EXPECT_EQ(study->of_open_onlinechat(), 1);
    wsdy_onlinechat* talk = global_window<wsdy_onlinechat>();
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->parentWidget(), study);
    EXPECT_TRUE(talk->ole_2->address().startsWith("http://127.0.0.1:9/chat/Default.aspx?"));
    EXPECT_TRUE(talk->ole_2->address().endsWith("&LessonID=l1"));
}

TEST_F(StudyWindow, CaptionButtonsMinimiseMaximiseAndClose) {
    w_study* study = open_lesson();
    EXPECT_TRUE(study->isMaximized());
    // The signal is raised directly, so the test covers what the buttons are connected to and not
    // how they take the mouse. The same button switches both ways.
    emit study->p_max->clicked();
    EXPECT_FALSE(study->isMaximized());
    emit study->p_max->clicked();
    EXPECT_TRUE(study->isMaximized());
    emit study->p_close->clicked();
    // Both windows are deleted in the event loop after the click, so they are waited for together.
    EXPECT_TRUE(testing_support::wait_for([] {
        return global_window<w_study>() == nullptr && global_window<wsdy_clients>() == nullptr;
    }));
}

} // namespace
