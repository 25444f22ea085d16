/*
 * Drives the opening of a lesson, from the tree's study button down to the study window or the
 * download request, against a fake HTTP server, a fake link handler and message boxes with
 * scripted answers. The fixture sets up one user with two lesson folders, l1 and l2, and closes
 * the study window when a test ends. Requests made through of_downloadlesson run on workers, so
 * the tests wait for a link, a box or a request to arrive before they check it. They compare
 * g_threadcount with a value read beforehand, not with a fixed number.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/controls/control_button.h"
#include "client/library/control_locallessons.h"
#include "client/library/lesson_open.h"
#include "client/library/lesson_request.h"
#include "client/study/control_studyweb.h"
#include "client/study/testing/study_window_closing.h"
#include "client/study/w_study.h"
#include "platform/core/shutdown.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/fake_http_server.h"
#include "platform/testing/fake_link_handler.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/picture_control.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using testing_support::FakeHttpServer;
using testing_support::ScriptedMessageBoxes;

const QString address_page = QStringLiteral("/web/GetLessonsDownloadAddr.aspx");

class LessonOpen : public AppFolderTest {
  protected:
    LessonOpen() {
        g_currentuser.mid = "learner";
        // Holds an ampersand and a space, which a query value can carry only when encoded.
        g_currentuser.mpass = "p&ss word";
        // The server is declared further down but already exists here, as members are built before
        // the constructor's body runs.
        g_webhttpaddr = server.url("/");
        folder.write("users/learner/l1/main.html", "<p>1</p>");
        folder.write("users/learner/l2/main.html", "<p>2</p>");
    }
    // Closes the window while the server, the boxes and the base fixture still exist, since they
    // are destroyed after this body. A window that does not close fails the test.
    ~LessonOpen() override { EXPECT_TRUE(close_study_window()); }

    // Whether the one study window left, once those it replaced have gone,
    // shows the page text in its own page.
    static bool shows_only(const QString& text) {
        // A replaced window can outlive its closing until the event loop deletes it, so the count
        // goes over the top-level widgets and not just the current study window.
        const auto study_windows = [] {
            int count = 0;
            for (QWidget* widget : QApplication::topLevelWidgets())
                count += qobject_cast<w_study*>(widget) != nullptr;
            return count;
        };
        w_study* study = global_window<w_study>();
        // The last condition makes sure that the page view sits in this window and not in one it
        // replaced.
        if (!testing_support::wait_for([&] { return study_windows() == 1; }) ||
            !study->isVisible() || !study->isAncestorOf(study->uo_web))
            return false;
        // Asked again after each answer until the page shows it; an answer
        // that comes after the wait finds its own copy of the state.
        struct asking {
            bool pending = false;
            QString shown;
        };
        const auto state = std::make_shared<asking>();
        return testing_support::wait_for(
            [&] {
                // One query at a time: a further one is sent only after the callback has stored
                // the last answer.
                if (!state->pending) {
                    // Set before the query goes out, so that an answer given at once can clear it
                    // again.
                    state->pending = true;
                    study->uo_web->ole_web->query_page("document.body.textContent",
                                                       [state](const platform::PageAnswer& answer) {
                                                           state->shown = answer.value.toString();
                                                           state->pending = false;
                                                       });
                }
                return state->shown == text;
            },
            testing_support::page_wait_ms);
    }

    // Takes the id as it is to stand in the address, so a caller encodes it first.
    QString purchase_page(const QString& encoded_id) const {
        return server.url("/web/Cart.aspx?action=purchaseItem&ItemID=") + encoded_id;
    }

    FakeHttpServer server;
    ScriptedMessageBoxes boxes;
};

// A reply is split at each ampersand. Fewer than two fields, or a first field that is not exactly
// "1", gives the purchase page; otherwise the second field decides between a download link and
// nothing. So "1" has one field and gives the purchase page, while "1&" has two, the second empty,
// and gives nothing.
TEST_F(LessonOpen, TheServiceReplyDecidesWhatOpens) {
    // Nothing has to listen here: outcome_of_reply works on the text alone and sends no request.
    const QString base = "http://127.0.0.1:9/";
    const QString purchase = base + "web/Cart.aspx?action=purchaseItem&ItemID=7";
    // In the first reply the third field, "size=3", is dropped. The scheme counts in any letter
    // case, yet the address comes back with its letters unchanged.
    const struct {
        const char* reply;
        LessonRequestOutcome::Kind kind;
        QString address;
    } cases[] = {
        {"1&http://127.0.0.1:9/l7.zip&size=3", LessonRequestOutcome::DownloadLink,
         "http://127.0.0.1:9/l7.zip"},
        {"1&HTTPS://127.0.0.1:9/l7.zip", LessonRequestOutcome::DownloadLink,
         "HTTPS://127.0.0.1:9/l7.zip"},
        {"1&qodl:l7", LessonRequestOutcome::DownloadLink, "qodl:l7"},
        {"1", LessonRequestOutcome::PurchasePage, purchase},
        {" 1&http://127.0.0.1:9/l7.zip", LessonRequestOutcome::PurchasePage, purchase},
        {"01&http://127.0.0.1:9/l7.zip", LessonRequestOutcome::PurchasePage, purchase},
        {"0&http://127.0.0.1:9/l7.zip", LessonRequestOutcome::PurchasePage, purchase},
        {"", LessonRequestOutcome::PurchasePage, purchase},
        // A link of any other kind is never opened.
        {"1&", LessonRequestOutcome::Nothing, ""},
        {"1&file:///etc/passwd", LessonRequestOutcome::Nothing, ""},
        {"1&javascript:alert(1)", LessonRequestOutcome::Nothing, ""},
        {"1&/usr/bin/xterm", LessonRequestOutcome::Nothing, ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.reply);
        const LessonRequestOutcome outcome = outcome_of_reply(row.reply, base, "7");
        EXPECT_EQ(outcome.kind, row.kind);
        EXPECT_EQ(outcome.address, row.address);
    }
}

TEST_F(LessonOpen, TheRequestCarriesEveryValueEncoded) {
    server.reply(address_page, "1&http://127.0.0.1:9/pack.zip");
    const LessonRequestOutcome outcome =
        request_lesson_address(g_webhttpaddr, "learner", "p&ss word", "a b&c");
    EXPECT_EQ(outcome.address, "http://127.0.0.1:9/pack.zip");
    ASSERT_EQ(server.requests().size(), 1u);
    const auto request = server.requests()[0];
    // The target is compared as it was sent, escapes included. Sent raw, "p&ss word" would end the
    // password at "p" and begin another parameter.
    EXPECT_EQ(request.target,
              address_page + "?UserName=learner&PassWord=p%26ss%20word&LessonID=a%20b%26c");
    // Decoding gives the id back whole, so the server sees one value and not two.
    EXPECT_EQ(request.query.value("LessonID"), "a b&c");
    EXPECT_EQ(lesson_purchase_page("http://h/", "a b&c"),
              "http://h/web/Cart.aspx?action=purchaseItem&ItemID=a%20b%26c");

    // A request that gets no answer ends at the purchase page, just as a refusal does.
    const QString absent = "http://" + FakeHttpServer::absent_host_and_port() + "/";
    EXPECT_EQ(request_lesson_address(absent, "learner", "p", "7").kind,
              LessonRequestOutcome::PurchasePage);
}

TEST_F(LessonOpen, ARequestOnAWorkerOpensTheLinkOnTheWindowThread) {
    // Takes http links and ends with exit code 0, which counts as opened; with 1 the learner is
    // told of a failure.
    testing_support::FakeLinkHandler browser(0, "http");
    server.reply(address_page, "1&" + server.url("/l9.zip").toUtf8());
    // of_downloadlesson raises the count before it starts the worker, so the count can be checked
    // at once, while the link has to be waited for.
    const long requests = g_threadcount;
    EXPECT_EQ(of_downloadlesson("l9"), 1);
    EXPECT_EQ(g_threadcount, requests + 1);
    EXPECT_TRUE(testing_support::wait_for([&] { return !browser.links().isEmpty(); }, 20000));
    EXPECT_EQ(browser.links().value(0), server.url("/l9.zip"));

    // Changed only after the first link has arrived, so the first worker cannot pick up this
    // reply.
    server.reply(address_page, "0");
    of_downloadlesson("l9");
    EXPECT_TRUE(testing_support::wait_for([&] { return browser.links().size() == 2; }, 20000));
    EXPECT_EQ(browser.links().value(1), purchase_page("l9"));
    // The opener is a child process of the application. The check for boxes waits until it has
    // ended, because a failed opener would show one.
    EXPECT_TRUE(testing_support::wait_for(
        [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }, 20000));
    EXPECT_TRUE(boxes.shown().empty());
}

// Where no browser takes the purchase page, the learner gets its address.
TEST_F(LessonOpen, APurchasePageThatNoProgramOpensIsSaidSo) {
    // The address takes the place of %1, so the expected text is the sentence followed by the
    // purchase page.
    folder.write("language/en.ini",
                 "[WMAIN]\nmsgtHint=Hint\nmsgcWebPageFailed=No browser for %1\n");
    g_curlanguageinifille = "en.ini";
    testing_support::FakeLinkHandler browser(1, "http");
    server.reply(address_page, "0");
    of_downloadlesson("l9");
    EXPECT_TRUE(testing_support::wait_for([&] { return !boxes.shown().empty(); }, 20000));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Hint");
    EXPECT_EQ(boxes.shown()[0].text, "No browser for " + purchase_page("l9"));
    // The link is recorded although the handler ended with 1: the client tried it before it showed
    // the message.
    EXPECT_EQ(browser.links(), QStringList{purchase_page("l9")});
}

// A program that ends during a slow request waits for its worker, which
// can end no sooner than the reply, and opens nothing after; a request
// asked for then does not start.
TEST_F(LessonOpen, AnEndDuringASlowRequestWaitsForItsWorkerAndOpensNothing) {
    testing_support::FakeLinkHandler browser(0, "http");
    constexpr auto reply_delay = std::chrono::milliseconds(1500);
    // Leaves time to end the program between the arrival of the request and its reply.
    server.set_delay(reply_delay);
    server.reply(address_page, "1&" + server.url("/l9.zip").toUtf8());
    ASSERT_EQ(of_downloadlesson("l9"), 1);
    // The end has to fall while the request is under way, when the server has it but the reply is
    // still to come.
    ASSERT_TRUE(testing_support::wait_for([&] { return server.requests().size() == 1; }, 20000));
    const auto ending = std::chrono::steady_clock::now();
    platform::shut_down_parts();
    const auto ended = std::chrono::steady_clock::now();
    // Counted from the moment the server received the request, so an end that did not wait for the
    // worker would come out shorter than the delay.
    EXPECT_GE(ended - server.requests()[0].received, reply_delay);
    // The workers are waited for at most 6000 ms, the request's limit of 5000 and 1000 more, so
    // ten seconds leaves room for a slow machine.
    EXPECT_LT(ended - ending, std::chrono::seconds(10));
    // Runs whatever was queued for this thread; before that, the absence of an opener would prove
    // nothing.
    QCoreApplication::processEvents();
    // An opener handed the link would be a process of ours by now.
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
    EXPECT_TRUE(browser.links().isEmpty());
    // The workers take no new job after the end, so the result is 0 and the server still counts
    // one request.
    EXPECT_EQ(of_downloadlesson("l9"), 0);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(LessonOpen, ADownloadLinkThatReachesNoHandlerIsSaidSo) {
    folder.write("language/en.ini", "[WMAIN]\nmsgtHint=Hint\nmsgcDownlinkFailed=No handler\n");
    g_curlanguageinifille = "en.ini";
    // The boxes add up over both rounds, so the expected count equals the exit code: 0 after the
    // first round and 1 after the second.
    for (const int exit_code : {0, 1}) {
        SCOPED_TRACE(exit_code);
        testing_support::FakeLinkHandler handler(exit_code);
        // The link holds no ampersand, so the split leaves it whole, with its braces and colons.
        server.reply(address_page, "1&qodl:http://h/d{learner}{7}{m:l9:}");
        of_downloadlesson("l9");
        EXPECT_TRUE(testing_support::wait_for([&] { return !handler.links().isEmpty(); }, 20000));
        // With exit code 0 there is no box to wait for, so the end of the opener marks the time to
        // count.
        EXPECT_TRUE(testing_support::wait_for(
            [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); },
            20000));
        ASSERT_EQ(boxes.shown().size(), std::size_t(exit_code));
    }
    EXPECT_EQ(boxes.shown()[0].title, "Hint");
    EXPECT_EQ(boxes.shown()[0].text, "No handler");
}

// The README's local lesson service answers the request the lesson tree makes
// for a lesson it holds a pack of with the client's download link of that
// pack, and for any other with the purchase page.
TEST_F(LessonOpen, TheLocalLessonServiceAnswersTheTreesDownloadRequest) {
    // This one file makes 100103 a lesson the service holds, and leaves 100104 as one it does not.
    folder.write("packs/100103.vxp", "pack");
    QProcess service;
    service.setProgram(PYTHON3_PROGRAM);
    // Port 0 lets the system choose a free port, which the test then reads from the service's
    // output.
    service.setArguments({MORIVANTA_SOURCE_DIR "/scripts/lesson-service.py", "--port", "0",
                          "--user", "demo", folder.file("packs")});
    service.start();
    QString port;
    ASSERT_TRUE(testing_support::wait_for(
        [&] {
            while (service.canReadLine()) {
                const QString line = QString::fromUtf8(service.readLine()).trimmed();
                if (line.startsWith("Serving on 127.0.0.1:"))
                    port = line.section(':', 1);
            }
            // A service that has stopped ends the wait early; the port is then empty and the next
            // check prints its error output.
            return !port.isEmpty() || service.state() == QProcess::NotRunning;
        },
        40000));
    ASSERT_FALSE(port.isEmpty()) << service.readAllStandardError().toStdString();
    const QString base = "http://127.0.0.1:" + port + "/";

    const LessonRequestOutcome pack = request_lesson_address(base, "demo", "any", "100103");
    EXPECT_EQ(pack.kind, LessonRequestOutcome::DownloadLink);
    EXPECT_EQ(pack.address, "qodl:" + base + "lessons/100103.vxp{demo}{1}{1001:100103:}");
    const LessonRequestOutcome missing = request_lesson_address(base, "demo", "any", "100104");
    EXPECT_EQ(missing.kind, LessonRequestOutcome::PurchasePage);
    // Killed and waited for, so that no process is running when the QProcess is destroyed.
    service.kill();
    service.waitForFinished(10000);
}

// A lesson opened while another is open, or the same one pressed twice in a
// row, leaves one study window, whose own page shows the lesson once the
// window it replaced has gone with everything in it.
TEST_F(LessonOpen, APresentLessonGetsAFreshStudyWindow) {
    EXPECT_EQ(openlocallesson("l1", "Greetings"), 1);
    // A QPointer becomes null when its window is deleted, which is how the loop below sees a
    // replaced window go.
    QPointer<w_study> first = global_window<w_study>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getcurrentlessonid(), "l1");
    EXPECT_TRUE(shows_only("1"));

    // Lesson l1 is open when the loop starts, so the first and last rounds open the same lesson
    // again and the middle one changes to another.
    for (const auto& [lesson, page] : {std::pair{"l1", "1"}, {"l2", "2"}, {"l2", "2"}}) {
        SCOPED_TRACE(lesson);
        QPointer<w_study> before = global_window<w_study>();
        EXPECT_EQ(openlocallesson(lesson, "Lesson"), 1);
        // The old pointer is the replaced window, or null if that is already deleted; a new window
        // differs from both.
        EXPECT_NE(global_window<w_study>(), before.data());
        EXPECT_EQ(global_window<w_study>()->getcurrentlessonid(), lesson);
        EXPECT_TRUE(testing_support::wait_for([&] { return before.isNull(); }));
        EXPECT_TRUE(shows_only(page));
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LessonOpen, TwoStudyPressesInARowLeaveOneWindowOnTheLesson) {
    // The material holds l2 alone, so its first child is the lesson whose page reads "2".
    folder.write("users/learner/m1.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl2\tTwo\tm1\t1\n");
    control_locallessons panel(nullptr);
    panel.initializtion_locallessons();
    QTreeWidgetItem* material = panel.tv_1->topLevelItem(0)->child(0)->child(0);
    material->setExpanded(true);
    panel.tv_1->setCurrentItem(material->child(0));
    for (const bool study_open_before : {false, true}) {
        SCOPED_TRACE(study_open_before);
        // Null in the first round, as no study window exists yet; in the second it is the window
        // the first round left.
        QPointer<w_study> before = global_window<w_study>();
        EXPECT_EQ(before.isNull(), !study_open_before);
        // Two presses with no event handling by the test between them, so the second meets the
        // window just opened by the first.
        emit panel.cb_study->mouseup();
        emit panel.cb_study->mouseup();
        EXPECT_TRUE(testing_support::wait_for([&] { return before.isNull(); }));
        EXPECT_TRUE(shows_only("2"));
    }
}

TEST_F(LessonOpen, AMissingLessonIsOfferedForDownloadAndNeverOpened) {
    testing_support::FakeLinkHandler browser(0, "http");
    server.reply(address_page, "0");
    const long requests = g_threadcount;
    // An answer of 1 is Yes and starts the download; 2 is No.
    boxes.answer_next(2);
    EXPECT_EQ(openlocallesson("l5", "Shopping"), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "");
    EXPECT_EQ(boxes.shown()[0].text, "没有找到课程\"(l5)Shopping\"的课件，是否现在下载？");
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(g_threadcount, requests);

    boxes.answer_next(1);
    // The name ".." does lead to an existing folder, but lessonexists turns it down, so the lesson
    // is offered as missing.
    EXPECT_EQ(openlocallesson("..", "Up"), 0);
    EXPECT_EQ(g_threadcount, requests + 1);
    EXPECT_EQ(global_window<w_study>(), nullptr);
    EXPECT_TRUE(testing_support::wait_for([&] { return !browser.links().isEmpty(); }, 20000));
    // Dots need no encoding in a query, so the id stands in the address unchanged.
    EXPECT_EQ(browser.links().value(0), purchase_page(".."));
    EXPECT_TRUE(testing_support::wait_for(
        [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); }, 20000));
}

TEST_F(LessonOpen, StudyOpensTheSelectedLessonOrOffersAMissingOne) {
    // The fixture wrote a folder for l1 but none for l3, which gives one present and one missing
    // lesson under the same material.
    folder.write("users/learner/m1.vxmi",
                 "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\nl3\tThree\tm1\t2\n");
    control_locallessons panel(nullptr);
    panel.initializtion_locallessons();
    QTreeWidgetItem* root = panel.tv_1->topLevelItem(0);
    QTreeWidgetItem* material = root->child(0)->child(0);

    panel.tv_1->setCurrentItem(root);
    EXPECT_EQ(panel.opencurrent_item(), -1);
    panel.tv_1->setCurrentItem(material);
    // The result is 1 for a material too, although no study window opens.
    EXPECT_EQ(panel.opencurrent_item(), 1);
    EXPECT_EQ(global_window<w_study>(), nullptr);

    material->setExpanded(true);
    panel.tv_1->setCurrentItem(material->child(0));
    emit panel.cb_study->mouseup();
    ASSERT_NE(global_window<w_study>(), nullptr);
    EXPECT_EQ(global_window<w_study>()->getcurrentlessonid(), "l1");
    EXPECT_TRUE(global_window<w_study>()->windowTitle().endsWith("[One]"));

    const long requests = g_threadcount;
    panel.tv_1->setCurrentItem(material->child(1));
    boxes.answer_next(2);
    // Still 1 for a missing lesson that was declined, where openlocallesson itself returns 0.
    EXPECT_EQ(panel.opencurrent_item(), 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(g_threadcount, requests);
}

TEST_F(LessonOpen, F5InTheTreeRebuildsIt) {
    control_locallessons panel(nullptr);
    panel.initializtion_locallessons();
    // The first build is counted already, so the checks are relative to this number.
    const int builds = panel.builds();
    QTest::keyClick(panel.tv_1, Qt::Key_F5);
    EXPECT_EQ(panel.builds(), builds + 1);
    QTest::keyClick(panel.tv_1, Qt::Key_F4);
    EXPECT_EQ(panel.builds(), builds + 1);

    // Any key that goes down while F5 is held rebuilds it too.
    QTest::keyPress(panel.tv_1, Qt::Key_F5);
    QTest::keyClick(panel.tv_1, Qt::Key_Down);
    QTest::keyRelease(panel.tv_1, Qt::Key_F5);
    // Two more than before: one for F5 going down and one for the Down key while F5 is held.
    // Letting go adds none.
    EXPECT_EQ(panel.builds(), builds + 3);
    // The same key changes nothing once F5 is up, so the held state does not stick.
    QTest::keyClick(panel.tv_1, Qt::Key_Down);
    EXPECT_EQ(panel.builds(), builds + 3);
}

TEST_F(LessonOpen, TheStripHoldsTheButtonsAtItsRightEndAndClearsTheirHover) {
    control_locallessons panel(nullptr);
    panel.set_unit_size(1500, 800);
    const auto place = [](const UnitRect& r) {
        return std::vector<int>{r.x, r.y, r.width, r.height};
    };
    // The strip ends at 679 + 116 = 795, 5 units above the bottom. The buttons start 10 below its
    // top; the study button ends at 45 + 704 = 749, 10 before the other, which ends at 759 + 731 =
    // 1490, 10 short of the right edge.
    EXPECT_EQ(place(panel.p_bottom->unit_geometry()), (std::vector<int>{0, 679, 1500, 116}));
    EXPECT_EQ(place(panel.cb_refresh->unit_geometry()), (std::vector<int>{759, 689, 731, 92}));
    EXPECT_EQ(place(panel.cb_study->unit_geometry()), (std::vector<int>{45, 689, 704, 92}));
    // The tree is a plain widget, placed in pixels: within a pixel of the rule.
    EXPECT_NEAR(unit_geometry(*panel.tv_1).height, 679, 4);
    EXPECT_NEAR(unit_geometry(*panel.tv_1).width, 1500, 5);

    // Marks the button as hovered by hand, so that the mouse move below has something to clear.
    mg_conbut_focusmove = panel.cb_refresh;
    panel.cb_refresh->setstate("Move");
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // The point is near the strip's left end, outside both buttons.
    QTest::mouseMove(&panel, QPoint(2, panel.height() - 2));
    EXPECT_TRUE(testing_support::wait_for([] { return mg_conbut_focusmove.isNull(); }));
}

} // namespace
