/*
 * Drives a real web view with scripts and mouse events and checks what reaches the host. SetUp
 * writes the pages into a temporary folder, starts a local server for the remote page and collects
 * the view's two click signals in vectors. A test usually loads a page, acts on it through
 * evaluate or click_until_reported, and then waits for the effect, because the engine answers
 * asynchronously.
 */
#include "platform/lesson_page_view.h"

#include "platform/testing/local_http_server.h"
#include "platform/testing/recording_opener.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

// An upper limit, not a delay: qWaitFor returns as soon as its condition holds, so the 30 seconds
// are spent only when something fails to come.
constexpr int load_wait_ms = 30000;

// The lesson page: a dialogue line to select, a marked word with a child
// under the pointer, a local frame and a remote one.
const char* const lesson_page = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<script>function getMenuNote(n, d) { document.title = 'note ' + n + ',' + d; }</script></head>
<body><p id="line" style="white-space: pre">你好！
  你叫什么名字？ </p>
<div id="word" softtype="NewWords1" softsrcfile="名字" class="card"><b id="inner">名字</b></div>
<iframe id="local" src="frame.html"></iframe>
<iframe id="remote" src="%REMOTE%"></iframe>
</body></html>)";

// Clicks its element when the page above asks it to.
const char* const frame_page = R"(<!DOCTYPE html><html><body>
<span id="framed" softtype="flash" softsrcfile="f.swf">字</span>
<script>window.addEventListener('message', function (e) {
  document.getElementById(e.data).click(); });</script></body></html>)";

// A template reads the XML named after its "#".
const char* const template_page = R"(<!DOCTYPE html><html><body><script>
var request = new XMLHttpRequest();
request.onload = function () {
  document.title = request.responseXML.documentElement.getAttribute('name'); };
request.open('GET', location.hash.substring(1)); request.send();
</script></body></html>)";

// Listens as the local frame does and marks its element too, so the two frames differ in where
// they come from and not in how they are clicked.
const char* const remote_page = R"(<!DOCTYPE html><html><body>
<p id="far" softtype="media" softsrcfile="x.exe">far</p>
<script>window.addEventListener('message', function (e) {
  document.getElementById(e.data).click(); });</script></body></html>)";

// The file is closed on return, so its bytes are on disk before a page asks for them. A failed
// assertion ends this function but not the caller.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// googletest makes a new object for each test, so no clicks, files or loaded page carry over from
// one to the next.
class LessonPageViewTest : public testing::Test {
  protected:
    void SetUp() override {
        server_.routes().Get("/remote", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(remote_page, "text/html");
        });
        // Started before main.html is written, because the server's address replaces %REMOTE% in
        // it.
        server_.start();
        lesson_ = folder_.path() + "/lesson/";
        QDir().mkpath(lesson_);
        QDir().mkpath(folder_.path() + "/xmlparse");
        write(lesson_ + "main.html",
              QByteArray(lesson_page)
                  .replace("%REMOTE%", QByteArray::fromStdString(server_.url("/remote"))));
        write(lesson_ + "frame.html", frame_page);
        write(lesson_ + "data.xml", "<lesson name=\"from the lesson\"/>");
        write(folder_.path() + "/xmlparse/page.html", template_page);
        // Lies beside the two bridge folders, in neither of them, so the view has to refuse it.
        write(folder_.path() + "/outside.html", "<title>outside</title>");
        // The folders have to exist by now, as set_bridge_folders leaves out missing ones.
        view_.set_bridge_folders({lesson_, folder_.path() + "/xmlparse/"});
        QObject::connect(&view_, &platform::LessonPageView::clicked,
                         [this](const platform::PageClick& click) { clicks_.push_back(click); });
        QObject::connect(&view_, &platform::LessonPageView::right_pressed,
                         [this](const platform::PageClick& click) { rights_.push_back(click); });
        view_.resize(600, 500);
        view_.show();
    }

    // Connects before it navigates, so that a quick load is not missed, and disconnects before it
    // returns, since the lambda refers to a local variable. A refused or failed load shows as
    // false after the whole wait.
    bool load(const QString& location) {
        bool done = false;
        const auto connection = QObject::connect(
            &view_, &platform::LessonPageView::document_complete, [&] { done = true; });
        view_.navigate(location);
        const bool came = QTest::qWaitFor([&] { return done; }, load_wait_ms);
        QObject::disconnect(connection);
        return came;
    }

    // Waits for the script's result. The optional tells an answer not yet come from a script
    // without a value, which arrives as an invalid QVariant. The script runs in the page's main
    // world, where the page's own scripts run.
    QVariant evaluate(const QString& script) {
        std::optional<QVariant> result;
        view_.view()->page()->runJavaScript(script, [&](const QVariant& value) { result = value; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, load_wait_ms));
        return result.value_or(QVariant());
    }

    // The page's bridge connects once the page is ready; a report made
    // earlier would not be sent, so tests wait for the first one to arrive.
    bool click_until_reported(const QString& script) {
        // Each try clicks and gives the report 200 ms. The script may run several times, so it
        // must have the same effect each time. Clicks recorded earlier end the wait at once, so
        // this serves only for a test's first click.
        return QTest::qWaitFor(
            [&] {
                evaluate(script);
                return QTest::qWaitFor([&] { return !clicks_.empty(); }, 200);
            },
            load_wait_ms);
    }

    QString title() const { return view_.view()->title(); }

    // Members are destroyed in reverse order: the view goes before the opener, the server and the
    // folder that its pages use.
    QTemporaryDir folder_;
    QString lesson_;
    testing_http::LocalHttpServer server_;
    testing_support::RecordingOpener opener_;
    platform::LessonPageView view_;
    std::vector<platform::PageClick> clicks_;
    std::vector<platform::PageClick> rights_;
};

TEST_F(LessonPageViewTest, ATextSelectionReachesTheHostWhole) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    ASSERT_TRUE(
        click_until_reported("var range = document.createRange();"
                             "range.selectNodeContents(document.getElementById('line'));"
                             "getSelection().removeAllRanges(); getSelection().addRange(range);"
                             "document.getElementById('line').click();"));
    EXPECT_EQ(clicks_.front().selection, "Text");
    // The line break, the two spaces after it and the one at the end must all arrive;
    // "white-space: pre" in the page keeps them in the selection.
    EXPECT_EQ(clicks_.front().text, QString::fromUtf8("你好！\n  你叫什么名字？ "));
    EXPECT_EQ(clicks_.front().attribute("id"), "line");
}

TEST_F(LessonPageViewTest, AClickInsideAMarkedElementPassesItsAttributes) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    ASSERT_TRUE(click_until_reported("getSelection().removeAllRanges();"
                                     "document.getElementById('inner').click();"));
    const platform::PageClick& click = clicks_.front();
    EXPECT_EQ(click.selection, "None");
    EXPECT_TRUE(click.text.isEmpty());
    EXPECT_EQ(click.attribute("softtype"), "NewWords1");
    // The page writes this attribute in lower case, so the lookup must not depend on case.
    EXPECT_EQ(click.attribute("SoftSrcFile"), QString::fromUtf8("名字"));
    EXPECT_EQ(click.attribute("class"), "card");
    // An attribute the element lacks is nullopt, not an empty string.
    EXPECT_EQ(click.attribute("title"), std::nullopt);
}

TEST_F(LessonPageViewTest, ARealMouseClickIsReported) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    // The page is neither scrolled nor zoomed, so its coordinates serve as the widget's. Three
    // pixels in from the corner keep the rounded point inside the element.
    const QVariantList box = evaluate("var r = document.getElementById('inner')"
                                      ".getBoundingClientRect(); [r.x + 3, r.y + 3]")
                                 .toList();
    ASSERT_EQ(box.size(), 2);
    const QPoint at(box[0].toInt(), box[1].toInt());
    // The engine takes its input through the focus proxy; events sent to the QWebEngineView itself
    // would not reach the page.
    QWidget* input = view_.view()->focusProxy();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::mouseClick(input, Qt::LeftButton, {}, at);
            return QTest::qWaitFor([&] { return !clicks_.empty(); }, 200);
        },
        load_wait_ms));
    EXPECT_EQ(clicks_.front().attribute("softtype"), "NewWords1");
    QTest::mouseClick(input, Qt::RightButton, {}, at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rights_.empty(); }, load_wait_ms));
}

TEST_F(LessonPageViewTest, AClickInsideALocalFrameIsReportedButNotOneInARemoteFrame) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    // The remote frame is asked first, so that a report from it has a chance to arrive and spoil
    // the count of one below.
    ASSERT_TRUE(click_until_reported(
        "document.getElementById('remote').contentWindow.postMessage('far', '*');"
        "document.getElementById('local').contentWindow.postMessage('framed', '*');"));
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_.front().attribute("softtype"), "flash");
    EXPECT_EQ(clicks_.front().attribute("softsrcfile"), "f.swf");
}

TEST_F(LessonPageViewTest, ARemotePageGetsNoBridgeAndPagesCannotReachIt) {
    ASSERT_TRUE(load(QString::fromStdString(server_.url("/remote"))));
    // The absence of a report cannot be waited for, so the click is repeated five times, 100 ms
    // apart, before the list is checked.
    for (int tries = 0; tries < 5; ++tries) {
        evaluate("document.getElementById('far').click()");
        QTest::qWait(100);
    }
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(evaluate("typeof qt").toString(), "undefined");
    ASSERT_TRUE(load(lesson_ + "main.html"));
    // The page that does have the bridge must not see the web channel's object in its own world
    // either.
    EXPECT_EQ(evaluate("typeof qt").toString(), "undefined");
}

TEST_F(LessonPageViewTest, ARightPressIsReportedWithTheSelection) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    // This click only shows that the bridge is connected; the event below is sent once and would
    // otherwise be lost.
    ASSERT_TRUE(click_until_reported("getSelection().removeAllRanges();"
                                     "document.getElementById('word').click();"));
    evaluate("var range = document.createRange();"
             "range.selectNodeContents(document.getElementById('inner'));"
             "getSelection().removeAllRanges(); getSelection().addRange(range);"
             "document.getElementById('inner').dispatchEvent("
             "new MouseEvent('contextmenu', {bubbles: true, button: 2}));");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rights_.empty(); }, load_wait_ms));
    EXPECT_EQ(rights_.front().selection, "Text");
    EXPECT_EQ(rights_.front().text, QString::fromUtf8("名字"));
}

TEST_F(LessonPageViewTest, HostScriptsRunOnlyOnceThePageHasLoaded) {
    // Must be dropped, not held back until the load: the page's function would then set a title
    // beginning with "note".
    view_.run_page_script("getMenuNote(1,1);");
    ASSERT_TRUE(load(lesson_ + "main.html"));
    EXPECT_FALSE(title().startsWith("note"));
    view_.run_page_script("getMenuNote(3,0);");
    EXPECT_TRUE(QTest::qWaitFor([&] { return title() == "note 3,0"; }, load_wait_ms));
}

TEST_F(LessonPageViewTest, ATemplateReadsTheLocalFileNamedAfterItsHash) {
    // The template and the XML lie in different bridge folders, so this also covers a page reading
    // across them.
    ASSERT_TRUE(load(folder_.path() + "/xmlparse/page.html#" + lesson_ + "data.xml"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return title() == "from the lesson"; }, load_wait_ms));
}

TEST_F(LessonPageViewTest, LocalFilesOutsideTheFoldersDoNotLoadAndWebLinksGoToTheDesktop) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    const QString shown = view_.address();
    const QString elsewhere = QString::fromStdString(server_.url("/elsewhere"));
    evaluate(QStringLiteral("var a = document.createElement('a'); a.href = '%1';"
                            "document.body.appendChild(a); a.click();")
                 .arg(elsewhere));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opener_.opened().empty(); }, load_wait_ms));
    // Compares the whole list, so a link opened twice would fail as well.
    EXPECT_EQ(opener_.opened(), QList<QUrl>{QUrl(elsewhere)});
    view_.navigate(folder_.path() + "/outside.html");
    // A refused navigation gives no signal to wait for, so a short fixed time has to do.
    QTest::qWait(200);
    EXPECT_EQ(view_.address(), shown);
    EXPECT_NE(title(), "outside");
}

TEST_F(LessonPageViewTest, SavesThePageAsAFile) {
    // No page is loaded yet, so the refusal comes from loaded_ and not from the path.
    EXPECT_FALSE(view_.save_page(folder_.path() + "/early.html"));
    ASSERT_TRUE(load(lesson_ + "main.html"));
    const QString saved = folder_.path() + "/saved.html";
    EXPECT_FALSE(view_.save_page(QString()));
    EXPECT_TRUE(view_.save_page(saved));
    // save_page answers before the file is written, so the test waits until it has contents.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(saved).size() > 0; }, load_wait_ms));
}

} // namespace
