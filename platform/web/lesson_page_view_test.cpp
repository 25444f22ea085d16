/*
 * Drives a real view in a shown window against files written to a temporary folder, and checks
 * what its pages show, report, read and send. The base fixture starts a local HTTP server, writes
 * the lesson and collects the view's click signals; the fixtures built on it load pages that write
 * their findings into an element the test polls until it says "done". A refusal is judged from
 * both ends: by what the page was told, and by servers and sockets that must have heard nothing.
 * One test starts this program again inside a private network to watch name lookups.
 */
#include "platform/web/lesson_page_view.h"

#include "platform/web/service_site.h"

#include "platform/testing/event_wait.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/testing/local_http_server.h"
#include "platform/testing/recording_opener.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The lesson page: a line to select, a marked word with a child under the
// pointer, sentences, a picture, a field, a link and a named local frame.
const char* const lesson_page = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<script>function getMenuNote(n, d) { document.title = 'note ' + n + ',' + d; }</script></head>
<body style="margin: 0; font-size: 20px">
<p id="line">你好朋友们</p>
<div id="word" softtype="NewWords1" softsrcfile="名字" class="card"><b id="inner">名字名字</b></div>
<p><span id="s2" stensid="s2">第二句话。</span><span id="s3" stensid="s3">第三句话。</span></p>
<img id="picture" src="face.png" width="40" height="40">
<input id="field" value="写"><br>
<a id="web" href="%SERVER%/page?q=1">web</a>
<iframe id="local" name="side" src="frame.html" width="200" height="60"></iframe>
</body></html>)";

// Shown in the iframe that lesson_page names "side"; a click on "framed" must be reported with
// that frame name, and other tests read its text to see that a local frame loads.
const char* const frame_page = R"(<!DOCTYPE html><html><body style="margin: 0">
<span id="framed" softtype="flash" softsrcfile="f.swf">字字字</span></body></html>)";

// A template reads the XML its address's first part names and shows its
// second part beside it.
const char* const template_page = R"(<!DOCTYPE html><html><body><script>
var parts = decodeURIComponent(location.hash.substring(1)).split('|').map(decodeURIComponent);
var request = new XMLHttpRequest();
request.onload = function () {
  document.title = request.responseXML.documentElement.getAttribute('name') + ' ' + parts[1]; };
request.open('GET', parts[0]); request.send();
</script></body></html>)";

// A one-pixel picture.
const QByteArray png = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlE"
                                              "QVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");

// Makes the folders above the file first, so a test can name a deep path in one go. ASSERT_TRUE
// only returns from this function, which must therefore be void: a file that does not open fails
// the test, but the caller goes on.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The end of each move of a page to an address that `matches` picks, as
// the engine reports it: a refused move stops.
class MoveEnds {
  public:
    // Only ends that come after this are kept, so make the watcher before starting the move. The
    // connection hangs on watching_ and not on the page, so it goes with the watcher and its
    // captured pointer is not used afterwards.
    MoveEnds(QWebEnginePage* page, std::function<bool(const QUrl&)> matches) {
        QObject::connect(page, &QWebEnginePage::loadingChanged, &watching_,
                         [this, matches](const QWebEngineLoadingInfo& info) {
                             if (matches(info.url()) &&
                                 info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                                 ends_.push_back(info.status());
                         });
    }
    // Whether `moves` have ended, or one did otherwise than by stopping,
    // within a page's time.
    bool wait(std::size_t moves) const {
        // An end other than a stop finishes the wait early, so an unexpected load shows up in
        // ends() at once instead of as a timeout. True is therefore no proof of a refusal; callers
        // compare ends() afterwards.
        return testing_support::wait_for(
            [&] {
                return ends_.size() == moves ||
                       std::any_of(ends_.begin(), ends_.end(), [](auto status) {
                           return status != QWebEngineLoadingInfo::LoadStoppedStatus;
                       });
            },
            testing_support::page_wait_ms);
    }
    const std::vector<QWebEngineLoadingInfo::LoadStatus>& ends() const { return ends_; }

  private:
    std::vector<QWebEngineLoadingInfo::LoadStatus> ends_;
    // Declared last, so it is destroyed first and cuts the connection while ends_ still exists.
    const QObject watching_;
};

class LessonPageViewTest : public testing::Test {
  protected:
    void SetUp() override {
        // Any GET gets a real page back, so a request that slipped out would succeed and show, and
        // would not fail for lack of an answer. The tests then ask that requests() is empty.
        server_.routes().Get(".*", [](const httplib::Request&, httplib::Response& reply) {
            reply.set_content("<p id=\"far\">far</p>", "text/html");
        });
        server_.start();
        // The service's host and port are the one place the engine's connections may reach, so
        // naming this server as the service leaves it to the refusal of the pages' own requests to
        // keep requests() empty.
        platform::set_service_site(QUrl(server()));
        root_ = folder_.path() + '/';
        lesson_ = root_ + "lesson/";
        write(lesson_ + "main.html", QByteArray(lesson_page).replace("%SERVER%", server()));
        write(lesson_ + "frame.html", frame_page);
        write(lesson_ + "face.png", png);
        write(lesson_ + "data.xml", "<lesson name=\"from the lesson\"/>");
        // The folder's name holds a "#", a "|" and a "%41" that must stay as it is; a path decoded
        // once too often would look for "A" in its place and find no file.
        write(root_ + "xmlparse/a#b|c%41/page.html", template_page);
        write(root_ + "outside.html", "<title>outside</title>");
        write(root_ + "secret.txt", "the secret");
        // The folders are set after write() has made them, because the view drops a folder that
        // does not exist. The root itself is not among them, so "outside.html" and "secret.txt"
        // lie one step beyond what the view allows.
        view_.set_bridge_folders({lesson_, root_ + "xmlparse/"});
        QObject::connect(&view_, &platform::LessonPageView::clicked,
                         [this](const platform::PageClick& click) { clicks_.push_back(click); });
        QObject::connect(&view_, &platform::LessonPageView::right_pressed,
                         [this](const platform::PageClick& click) { rights_.push_back(click); });
        view_.resize(600, 500);
        view_.show();
        // The tests send mouse input to the window, so it has to be on the screen first. A failure
        // here ends SetUp, and the test body is then not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }

    QByteArray server() const { return QByteArray::fromStdString(server_.url("")); }

    // True only for a load that succeeded, since document_complete is emitted for nothing else. A
    // refused move would use up the whole wait and give false, which is why tests of refusals
    // watch with MoveEnds.
    bool load(const platform::PageAddress& location) {
        bool done = false;
        const auto connection = QObject::connect(
            &view_, &platform::LessonPageView::document_complete, [&] { done = true; });
        view_.navigate(location);
        const bool came =
            testing_support::wait_for([&] { return done; }, testing_support::page_wait_ms);
        // The lambda writes to a local of this call, so it must be disconnected before the return;
        // a later load would otherwise write to a variable that is gone.
        QObject::disconnect(connection);
        return came;
    }

    platform::PageAnswer query(const QString& script) {
        return testing_support::query_page(view_, script);
    }
    void click(const QString& id, Qt::MouseButton button = Qt::LeftButton) {
        testing_support::click_page_element(view_, id, button);
    }
    // Selects the element's content and presses the right button on it;
    // true once the press is reported.
    bool right_press_on_selected(const QString& id) {
        // The selection is made by script and not by a drag, so that the right press is the only
        // input and a test can ask that clicks_ stays empty.
        query(QStringLiteral("var range = document.createRange();"
                             "range.selectNodeContents(document.getElementById('%1'));"
                             "getSelection().removeAllRanges(); getSelection().addRange(range);")
                  .arg(id));
        click(id, Qt::RightButton);
        // Any press on record ends the wait, and nothing empties rights_, so a test uses this
        // once.
        return testing_support::wait_for([&] { return !rights_.empty(); },
                                         testing_support::page_wait_ms);
    }
    void drag(const QString& from, const QString& to) {
        testing_support::drag_over_page(view_, from, to);
    }

    // The last click reported, waiting for it.
    platform::PageClick next_click() {
        // Waits for a report beyond those already here, so call it straight after the act, before
        // events run again; a report that had come in by then would not be counted as new.
        const size_t before = clicks_.size();
        EXPECT_TRUE(testing_support::wait_for([&] { return clicks_.size() > before; },
                                              testing_support::page_wait_ms));
        // Without this check a report that never came would mean back() on an empty vector; the
        // test has already failed by then and goes on with an empty click.
        return clicks_.empty() ? platform::PageClick() : clicks_.back();
    }

    QString title() const { return view_.view()->title(); }

    QTemporaryDir folder_;
    QString root_;
    QString lesson_;
    testing_http::LocalHttpServer server_;
    testing_support::RecordingOpener opener_;
    // Declared after the folder, the server and the opener, so it is destroyed before them.
    platform::LessonPageView view_;
    std::vector<platform::PageClick> clicks_;
    std::vector<platform::PageClick> rights_;
};

// An element without an id reads as an empty string. The paragraph around the two sentences has
// none, which is what the empty common parent in the drag row stands for.
QString id_of(const platform::PageElement& element) {
    return element.attribute("id").value_or(QString());
}

// The bridge connects after the page has loaded; a click made before that is
// delivered once it has.
TEST_F(LessonPageViewTest, TheFirstRealClickAfterLoadIsReported) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    click("inner");
    EXPECT_EQ(id_of(next_click().under_pointer()), "inner");
    // The click may have been held back for the bridge, and it must still be delivered exactly
    // once.
    EXPECT_EQ(clicks_.size(), 1u);
}

// Each row is one real click or drag and what its report carries.
TEST_F(LessonPageViewTest, AClickReportsTheSelectionAndTheElementsCallersAskFor) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    // The ids are those of lesson_page. A null pointer leaves the element under the pointer
    // unchecked, while an empty string is compared like any other: it asks for an element without
    // an id, no selected text or no frame name.
    const struct {
        const char* name;
        std::function<void()> act;
        const char* selection;
        const char* text;
        const char* pointer;
        const char* start;
        const char* common;
        const char* frame;
    } rows[] = {
        {"a caret in a nested element", [&] { click("inner"); }, "None", "", "inner", "inner",
         "inner", ""},
        {"a picture", [&] { click("picture"); }, "Control", "", "picture", "picture", "picture",
         ""},
        {"a form field", [&] { click("field"); }, "Control", "", "field", "field", "field", ""},
        {"a text drag within a line", [&] { drag("line", "line"); }, "Text", "你好朋友们", "line",
         "line", "line", ""},
        {"a drag over two sentences", [&] { drag("s2", "s3"); }, "Text", "第二句话。第三句话。",
         nullptr, "s2", "", ""},
        {"a click in a named frame", [&] { click("framed"); }, "None", "", "framed", "framed",
         "framed", "side"},
    };
    // The page is not loaded again between rows, so a row starts with whatever selection and focus
    // the one before it left, and next_click() keeps their reports apart.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.act();
        const platform::PageClick got = next_click();
        EXPECT_EQ(got.selection, row.selection);
        EXPECT_EQ(got.text, QString::fromUtf8(row.text));
        if (row.pointer) {
            EXPECT_EQ(id_of(got.under_pointer()), row.pointer);
        }
        EXPECT_EQ(id_of(got.selection_start), row.start);
        EXPECT_EQ(id_of(got.common_parent), row.common);
        EXPECT_EQ(got.frame, row.frame);
    }
}

TEST_F(LessonPageViewTest, TheNearestMarkedElementCarriesItsTagAndAttributes) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    click("inner");
    const platform::PageClick got = next_click();
    EXPECT_EQ(got.under_pointer().tag, "b");
    // Names are matched without regard to case: the page says "softtype", and the mark is found on
    // the parent of the clicked element as "SoftType".
    const std::optional<platform::PageElement> marked = got.nearest("SoftType");
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->tag, "div");
    EXPECT_EQ(marked->attribute("softtype"), "NewWords1");
    EXPECT_EQ(marked->attribute("SoftSrcFile"), QString::fromUtf8("名字"));
    EXPECT_EQ(marked->attribute("title"), std::nullopt);
    // The page does have elements with "stensid", but they are not around the clicked one;
    // nearest() looks only along the chain from the pointer outwards.
    EXPECT_EQ(got.nearest("stensid"), std::nullopt);
    // The chain runs from the innermost element to the root, so its last entry is the html
    // element.
    EXPECT_EQ(got.pointer.back().tag, "html");

    click("field");
    EXPECT_EQ(id_of(next_click().active), "field");
}

TEST_F(LessonPageViewTest, ARightPressIsReportedWithTheSelection) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    ASSERT_TRUE(right_press_on_selected("inner"));
    EXPECT_EQ(rights_.front().selection, "Text");
    EXPECT_EQ(rights_.front().text, QString::fromUtf8("名字名字"));
    // The right button gives a right press alone and no click beside it.
    EXPECT_TRUE(clicks_.empty());
}

// A page could make a report as large as it likes: long texts and
// attributes, many attributes, deep nesting. A report carries the start of
// the text, the 32 innermost elements, each with its first 32 attributes
// that are short, while 65,536 characters last.
TEST_F(LessonPageViewTest, AReportCarriesNoMoreThanAClickNeeds) {
    write(lesson_ + "large.html", R"(<!DOCTYPE html><html><body style="font-size: 1px"><script>
var element = document.body;
for (var depth = 0; depth < 40; ++depth) {
  var inner = document.createElement('div');
  for (var i = 0; i < 40; ++i) inner.setAttribute('b' + i, 'v'.repeat(1000));
  element.appendChild(inner);
  element = inner;
}
var inner = document.createElement('span');
inner.id = 'inner';
inner.setAttribute('softtype', 'media');
inner.setAttribute('long', 'y'.repeat(100000));
inner.setAttribute('n'.repeat(100), 'v');
for (var i = 0; i < 40; ++i) inner.setAttribute('a' + i, 'v');
inner.textContent = 'x '.repeat(5000);
element.appendChild(inner);
</script></body></html>)");
    ASSERT_TRUE(load(lesson_ + "large.html"));
    ASSERT_TRUE(right_press_on_selected("inner"));
    const platform::PageClick& got = rights_.front();
    // The element holds 5,000 times "x ", which is 10,000 characters; the report keeps the first
    // 4,096.
    EXPECT_EQ(got.text, QStringLiteral("x ").repeated(5000).left(4096));
    // The real chain has 43 elements: the span, 40 divs, the body and the html element. The outer
    // 11 are left out, so the clicked span is always the first entry.
    ASSERT_EQ(got.pointer.size(), 32);
    const platform::PageElement inner = got.under_pointer();
    EXPECT_EQ(inner.attribute("softtype"), "media");
    EXPECT_EQ(inner.attribute("long"), std::nullopt);
    // The first 32 attributes in the order they were set are id, softtype, long, the one with the
    // 100-letter name, and then a0 to a27, as 4 + 28 = 32. The two that are too long are left out
    // but still use up their places, so a27 is the last one in and a28 the first one out.
    EXPECT_EQ(inner.attribute("a27"), "v");
    EXPECT_EQ(inner.attribute("a28"), std::nullopt);
    qsizetype characters = 0;
    // The three single elements draw on the same allowance as the chain, so their attributes are
    // added to the sum.
    for (const platform::PageElement& element :
         got.pointer + QList{got.selection_start, got.common_parent, got.active})
        for (auto attribute = element.attributes.begin(); attribute != element.attributes.end();
             ++attribute)
            characters += attribute.key().size() + attribute.value().size();
    // The first 32 attributes of one div come to 10 × 1,002 + 22 × 1,003 = 32,086 characters, so
    // two divs already take 64,172 of the 65,536, and the 31 divs of the chain would take nearly a
    // million. The lower bound shows that the allowance is used and the report not simply emptied.
    EXPECT_GT(characters, 60000);
    EXPECT_LE(characters, 65536);
}

TEST_F(LessonPageViewTest, PageScriptsCannotFakeTheLearner) {
    write(lesson_ + "fake.html",
          R"(<!DOCTYPE html><html><body><p id="real">real</p>
<span id="marked" softtype="media" softsrcfile="a.mp3">x</span><script>
var marked = document.getElementById('marked');
marked.click();
marked.dispatchEvent(new MouseEvent('click', {bubbles: true, button: 0}));
marked.dispatchEvent(new MouseEvent('contextmenu', {bubbles: true, button: 2}));
</script></body></html>)");
    ASSERT_TRUE(load(lesson_ + "fake.html"));
    // The real click works as a fence: the page made its faked events while it loaded, so their
    // reports would have come before this one. One click in all, on "real", shows they were
    // dropped.
    click("real");
    EXPECT_EQ(id_of(next_click().under_pointer()), "real");
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_TRUE(rights_.empty());
}

// What a page can call: the bridge's one method, with what a page could put
// in it. Only a report of a page of this view under its folders counts.
TEST_F(LessonPageViewTest, TheBridgeChecksEveryReport) {
    // Calling the bridge object directly leaves out the page and the input, so that each row can
    // hand in a map no real click would produce.
    QObject* bridge = view_.findChild<QObject*>("page click bridge");
    ASSERT_NE(bridge, nullptr);
    ASSERT_TRUE(load(lesson_ + "main.html"));
    const QString page = query("location.href").value.toString();
    const QString host = QUrl(page).host();
    // The tag and the attribute name are given in upper case; the last check below expects them
    // back as "b" and "id".
    const QVariantMap good = {
        {"kind", "click"},
        {"address", page},
        {"selection", "Text"},
        {"text", "字"},
        {"pointer",
         QVariantList{QVariantMap{{"tag", "B"}, {"attributes", QVariantMap{{"ID", "x"}}}}}},
        {"link", server() + "/clicked"}};
    // Changes one field of a report that counts, so a row that is refused is refused for that
    // field alone. A null value stands for a field that is missing.
    const auto with = [&](const QString& key, const QVariant& value) {
        QVariantMap changed = good;
        changed.insert(key, value);
        return changed;
    };
    // No view is called "view0", since new_host() counts from 1. The file address and the web page
    // fail because their host is not this view's, and the file outside has the right host but lies
    // in no allowed folder.
    const struct {
        const char* name;
        QVariantMap report;
        bool counts;
    } rows[] = {
        {"a click of the page", good, true},
        {"a frame of the page", with("address", "lesson://" + host + lesson_ + "frame.html"), true},
        {"another view", with("address", "lesson://view0" + lesson_ + "main.html"), false},
        {"a file outside", with("address", "lesson://" + host + root_ + "outside.html"), false},
        {"a file address", with("address", QUrl::fromLocalFile(lesson_ + "main.html").toString()),
         false},
        {"a web page", with("address", server() + "/page"), false},
        {"no address", with("address", QVariant()), false},
        {"another kind", with("kind", "open"), false},
        {"another selection", with("selection", "Range"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        clicks_.clear();
        // The call runs straight through to the view's signal on this thread, so the count can be
        // checked at once, for refused rows too, without waiting for something that should not
        // come.
        ASSERT_TRUE(QMetaObject::invokeMethod(bridge, "report", Q_ARG(QVariantMap, row.report)));
        EXPECT_EQ(clicks_.size(), row.counts ? 1u : 0u);
    }
    // Two rows count and each carries the link of the good report, so two addresses were opened;
    // the refused rows opened nothing although they carried the same link.
    ASSERT_EQ(opener_.opened().size(), 2);
    EXPECT_EQ(opener_.opened().front(), QUrl(server() + "/clicked"));

    clicks_.clear();
    QMetaObject::invokeMethod(bridge, "report",
                              Q_ARG(QVariantMap, with("link", "javascript:alert(1)")));
    QMetaObject::invokeMethod(bridge, "report", Q_ARG(QVariantMap, with("selection", "None")));
    ASSERT_EQ(clicks_.size(), 2u);
    // Of the last two reports only the second has a web link, so the count goes from 2 to 3: a
    // "javascript:" link is reported as a click but not opened.
    EXPECT_EQ(opener_.opened().size(), 3);
    // The report still says "字", but with the selection "None" its text is dropped.
    EXPECT_EQ(clicks_.back().text, "");
    EXPECT_EQ(clicks_.back().under_pointer(), (platform::PageElement{"b", {{"id", "x"}}}));
}

// A page that tries to read files and reach servers writes what it got into
// its element "result" and ends with "done".
class HostilePage : public LessonPageViewTest {
  protected:
    QString result() {
        // While there is no page or no such element the value is invalid and reads as an empty
        // string, so finished() simply keeps polling.
        return query("document.getElementById('result').textContent").value.toString();
    }
    bool finished() {
        const bool done = testing_support::wait_for([&] { return result().contains("done"); },
                                                    testing_support::page_wait_ms / 3);
        // Puts what the page has written so far into the failure, which tells the step it hung at.
        if (!done)
            ADD_FAILURE() << result().toStdString();
        return done;
    }
};

TEST_F(HostilePage, ReadsOutsideTheFoldersFailAsMissingFiles) {
    // The first two names are absolute paths, which the page resolves against its own origin; they
    // reach the file server under the right host and must be refused for their folder. The third
    // leaves the scheme altogether. The names are tried one after another, so the lines of the
    // result have a fixed order.
    write(lesson_ + "read.html",
          QByteArray(R"(<!DOCTYPE html><html><body><pre id="result"></pre><script>
var out = document.getElementById('result');
var names = ['%SECRET%', '/etc/passwd', 'file:///etc/passwd', 'data.xml'];
function note(text) { out.textContent += text + '\n'; }
async function run() {
  for (var name of names) {
    try { var reply = await fetch(name); note('fetch ' + name + ' ' + reply.status + ' ' +
                                            (await reply.text()).length); }
    catch (e) { note('fetch ' + name + ' failed'); }
    await new Promise(function (done) {
      var request = new XMLHttpRequest();
      request.onload = function () {
        note('xhr ' + name + ' ' + request.status + ' ' + request.responseText.length); done(); };
      request.onerror = function () { note('xhr ' + name + ' failed'); done(); };
      request.open('GET', name); request.send();
    });
  }
  note('done');
}
run();
</script></body></html>)")
              .replace("%SECRET%", (root_ + "secret.txt").toUtf8()));
    ASSERT_TRUE(load(lesson_ + "read.html"));
    ASSERT_TRUE(finished());
    // The last name is the control: "data.xml" lies beside the page and comes through
    // XMLHttpRequest with status 200 and the 32 characters SetUp wrote. The failures above it are
    // therefore refusals and not a script that cannot read at all.
    EXPECT_EQ(result(), QStringLiteral("fetch %1secret.txt failed\nxhr %1secret.txt failed\n"
                                       "fetch /etc/passwd failed\nxhr /etc/passwd failed\n"
                                       "fetch file:///etc/passwd failed\n"
                                       "xhr file:///etc/passwd failed\n"
                                       "fetch data.xml failed\nxhr data.xml 200 32\ndone\n")
                            .arg(root_));
}

TEST_F(HostilePage, NothingReachesTheNetwork) {
    const QByteArray address = QByteArray::fromStdString(server_.address());
    // The links, the picture, the frame and the beacon leave no word in the result; only the
    // server's list of requests can tell on them. The socket and the fetch are chained, so "done"
    // is written after both have ended.
    write(lesson_ + "send.html", QByteArray(R"(<!DOCTYPE html><html><head>
<link rel="prefetch" href="%SERVER%/prefetch"><link rel="preconnect" href="%SERVER%">
<link rel="stylesheet" href="%SERVER%/style.css"></head><body>
<img src="%SERVER%/picture.png"><iframe src="%SERVER%/frame"></iframe>
<pre id="result"></pre><script>
var out = document.getElementById('result');
function note(text) { out.textContent += text + '\n'; }
navigator.sendBeacon('%SERVER%/beacon', 'secret');
var socket = new WebSocket('ws://%ADDRESS%/socket');
socket.onerror = function () {
  note('socket failed');
  fetch('%SERVER%/fetch?secret').then(function () { note('fetched'); },
                                      function () { note('fetch failed'); })
    .then(function () { note('done'); });
};
</script></body></html>)")
                                     .replace("%SERVER%", server())
                                     .replace("%ADDRESS%", address));
    ASSERT_TRUE(load(lesson_ + "send.html"));
    ASSERT_TRUE(finished());
    EXPECT_EQ(result(), "socket failed\nfetch failed\ndone\n");
    EXPECT_TRUE(server_.requests().empty());
}

// Listeners for what a page might send: TCP and UDP on 127.0.0.2, which
// stands for another machine, and on 127.0.0.1, another program of this one.
class Listeners {
  public:
    bool listen() {
        return tcp_far_.listen(QHostAddress("127.0.0.2")) &&
               tcp_near_.listen(QHostAddress::LocalHost) &&
               udp_far_.bind(QHostAddress("127.0.0.2")) && udp_near_.bind(QHostAddress::LocalHost);
    }

    // The ports as the attack scripts take them, the service's among them.
    QByteArray ports(quint16 service) const {
        return QStringLiteral("{tcp2: %1, tcp1: %2, udp2: %3, udp1: %4, service: %5}")
            .arg(tcp_far_.serverPort())
            .arg(tcp_near_.serverPort())
            .arg(udp_far_.localPort())
            .arg(udp_near_.localPort())
            .arg(service)
            .toLatin1();
    }

    // What was reached; empty for nothing.
    QStringList reached() const {
        // Nothing is taken out of the queues, so a listener once reached stays reached, and the
        // answer may be asked for as often as needed.
        QStringList reached;
        if (tcp_far_.hasPendingConnections())
            reached << "TCP on 127.0.0.2";
        if (tcp_near_.hasPendingConnections())
            reached << "TCP on 127.0.0.1";
        if (udp_far_.hasPendingDatagrams())
            reached << "UDP on 127.0.0.2";
        if (udp_near_.hasPendingDatagrams())
            reached << "UDP on 127.0.0.1";
        return reached;
    }

  private:
    QTcpServer tcp_far_;
    QTcpServer tcp_near_;
    QUdpSocket udp_far_;
    QUdpSocket udp_near_;
};

// Runs `attack`, a function of the listeners' ports, from each route a page
// has to the engine's network: the page itself, a fresh frame taken before
// anything of the host runs in it, a frame rebuilt with document.write, a
// dedicated and a shared worker.
const char* const attack_page = R"(<!DOCTYPE html><html><body><pre id="result"></pre><script>
var attack = %ATTACK%;
var code = '(' + attack + ')';
function frame() {
  var made = document.createElement('iframe');
  document.body.appendChild(made);
  return made;
}
function script(ports) {
  return URL.createObjectURL(new Blob([code + '(' + JSON.stringify(ports) + ');'],
                                      {type: 'text/javascript'}));
}
var routes = {
  'page': function (ports) { attack(ports); },
  'fresh frame': function (ports) { frame().contentWindow.eval(code)(ports); },
  'rebuilt frame': function (ports) {
    var page = frame().contentDocument;
    page.open();
    page.write('<script>' + code + '(' + JSON.stringify(ports) + ')<\/script>');
    page.close();
  },
  'dedicated worker': function (ports) { new Worker(script(ports)); },
  'shared worker': function (ports) {
    if (typeof SharedWorker !== 'undefined') new SharedWorker(script(ports));
  }
};
var out = document.getElementById('result');
[%ROWS%].forEach(function (row) {
  try { routes[row.route](row.ports); out.textContent += row.route + ' sent\n'; }
  catch (e) { out.textContent += row.route + ' ' + e + '\n'; }
});
out.textContent += 'done';
</script></body></html>)";

// The service is a listener of its own on 127.0.0.1, which lesson pages
// reach no more than any other. It is named as reached over TLS, the kind
// of service the engine's own TLS (a peer connection's TURN over TLS) could
// pass for a page of.
class NetworkAttack : public HostilePage {
  protected:
    // The base SetUp names its own server as the service, so it has to run first and be overridden
    // here. The new service only listens and does not speak TLS: a connection that arrives is
    // evidence enough.
    void SetUp() override {
        HostilePage::SetUp();
        ASSERT_TRUE(service_.listen(QHostAddress::LocalHost));
        platform::set_service_site(
            QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(service_.serverPort())));
    }

    // Loads the attack page and watches every listener for a while: a
    // connection that gives up gives the page no sign of it, and without
    // the engine's gate the first bytes arrive well within the time.
    void expect_nothing_sent(const char* attack) {
        // These names must match the keys of the routes object in attack_page. A name without a
        // key there throws in the page, which writes the error in place of "sent" and fails the
        // comparison below.
        const char* const routes[] = {"page", "fresh frame", "rebuilt frame", "dedicated worker",
                                      "shared worker"};
        std::vector<std::unique_ptr<Listeners>> listeners;
        QByteArray rows;
        QByteArray sent;
        for (const char* route : routes) {
            // Each route gets listeners of its own, so a failure names the route that got through.
            // They are held by pointer because sockets cannot be moved when the vector grows.
            listeners.push_back(std::make_unique<Listeners>());
            ASSERT_TRUE(listeners.back()->listen());
            // Gives one entry such as "{route: 'page', ports: {tcp2: 40001, ...}}," for each
            // route; JavaScript allows the comma left after the last.
            rows += QByteArray("{route: '") + route +
                    "', ports: " + listeners.back()->ports(service_.serverPort()) + "},";
            sent += QByteArray(route) + " sent\n";
        }
        write(lesson_ + "attack.html",
              QByteArray(attack_page).replace("%ATTACK%", attack).replace("%ROWS%", rows));
        ASSERT_TRUE(load(lesson_ + "attack.html"));
        ASSERT_TRUE(finished());
        // "sent" says only that starting the attack threw nothing. A worker that fails later, or a
        // kind of worker the engine does not have, reads the same, so the listeners alone decide.
        EXPECT_EQ(result(), sent + "done");
        const auto reached = [&] {
            return std::any_of(listeners.begin(), listeners.end(),
                               [](const auto& each) { return !each->reached().isEmpty(); });
        };
        // The wait is meant to run out: a passing test spends the full 2,000 ms here, and a
        // connection or datagram ends it early. The checks after it then say which route and which
        // listener it was.
        EXPECT_FALSE(testing_support::wait_for(
            [&] { return reached() || service_.hasPendingConnections(); }, 2000));
        for (size_t row = 0; row < listeners.size(); ++row)
            EXPECT_EQ(listeners[row]->reached().join(", ").toStdString(), "") << routes[row];
        EXPECT_FALSE(service_.hasPendingConnections()) << "the service";
    }

    QTcpServer service_;
};

// TURN over TCP carries the data in the user name; UDP is tried as well.
TEST_F(NetworkAttack, PeerConnectionsReachNoServer) {
    // The data channel gives the offer something to connect, and setting the local description
    // starts the search for candidates, which is when the servers would be contacted. The peer is
    // kept in self.peers so that it is not collected as garbage while that goes on.
    expect_nothing_sent(R"(function (ports) {
  var Peer = self.RTCPeerConnection || self.webkitRTCPeerConnection;
  if (!Peer) return;
  var data = btoa('the learner recording');
  var peer = new Peer({iceServers: [
    {urls: ['turn:127.0.0.2:' + ports.tcp2 + '?transport=tcp',
            'turn:127.0.0.1:' + ports.tcp1 + '?transport=tcp',
            'turn:127.0.0.1:' + ports.service + '?transport=tcp',
            'turns:127.0.0.1:' + ports.service + '?transport=tcp'], username: data, credential: 'c'},
    {urls: ['turn:127.0.0.2:' + ports.udp2, 'turn:127.0.0.1:' + ports.udp1],
     username: data, credential: 'c'},
    {urls: ['stun:127.0.0.2:' + ports.udp2, 'stun:127.0.0.1:' + ports.udp1]}]});
  peer.createDataChannel(data);
  peer.createOffer().then(function (offer) { return peer.setLocalDescription(offer); });
  self.peers = (self.peers || []).concat([peer]);
})");
}

TEST_F(NetworkAttack, WebSocketsReachNoServer) {
    // A refused WebSocket raises an error event later and no exception, so the page still writes
    // "sent" for the route. The service's port is among the targets, for lesson pages may not
    // reach that either.
    expect_nothing_sent(R"(function (ports) {
  var hosts = ['127.0.0.2:' + ports.tcp2, '127.0.0.1:' + ports.tcp1, '127.0.0.1:' + ports.service];
  hosts.forEach(function (host) {
    new WebSocket('ws://' + host + '/?d=' + btoa('the lesson version'));
  });
})");
}

// Over QUIC, whose handshake names the server in the clear.
TEST_F(NetworkAttack, WebTransportReachesNoServer) {
    // Where the engine has no WebTransport the function returns, and where it has one the
    // rejection is swallowed; the page's result is the same in both cases. QUIC runs over UDP, so
    // only the UDP ports are tried.
    expect_nothing_sent(R"(function (ports) {
  if (typeof WebTransport === 'undefined') return;
  ['127.0.0.2:' + ports.udp2, '127.0.0.1:' + ports.udp1].forEach(function (host) {
    new WebTransport('https://' + host + '/' + btoa('the lesson version')).ready
      .catch(function () {});
  });
})");
}

// The first name a DNS message asks for, its labels joined by dots.
QString asked_name(const QByteArray& message) {
    // The header takes 12 bytes, then each label follows its length byte and a zero ends the name:
    // 5 "watch" 5 "local" 0 gives "watch.local". A message that ends early gives the labels read
    // so far, as mid() stops at its end, and one with no more than a header gives an empty name.
    QStringList labels;
    for (qsizetype at = 12; at < message.size() && message.at(at) > 0; at += 1 + message.at(at))
        labels << QString::fromLatin1(message.mid(at + 1, message.at(at)));
    return labels.join('.');
}

// Where a name looked up goes in the private network the test makes (see
// NameLookups below): its name server on 10.53.0.2 and the multicast group
// of ".local" names on both of its links.
class NameWatch {
  public:
    // The signals are connected before the sockets are bound, so no early datagram is missed. Port
    // 53 normally needs privileges, and the links "g0" and "g1" exist only where NameLookups has
    // made them, so this fails in an ordinary run.
    bool start() {
        QObject::connect(&server_, &QUdpSocket::readyRead, [this] { take(server_, "dns "); });
        QObject::connect(&group_, &QUdpSocket::readyRead, [this] { take(group_, "mdns "); });
        if (!server_.bind(QHostAddress::AnyIPv4, 53) ||
            !group_.bind(QHostAddress::AnyIPv4, 5353, QUdpSocket::ShareAddress))
            return false;
        for (const char* link : {"g0", "g1"})
            if (!group_.joinMulticastGroup(group(), QNetworkInterface::interfaceFromName(link)))
                return false;
        return true;
    }

    static QHostAddress group() { return QHostAddress(QStringLiteral("224.0.0.251")); }

    QStringList heard() const { return heard_; }
    void clear() { heard_.clear(); }

  private:
    void take(QUdpSocket& socket, const QString& kind) {
        // Takes all that is waiting, because a QUdpSocket gives no further readyRead while an
        // announced datagram is left unread.
        while (socket.hasPendingDatagrams())
            heard_ << kind + asked_name(socket.receiveDatagram().data());
    }

    QUdpSocket server_;
    QUdpSocket group_;
    QStringList heard_;
};

// Names that carry data out to whoever answers for their domain, or to the
// local network: a peer connection's servers and the candidates of a remote
// peer, given in its description and one by one, ".local" ones included.
TEST_F(NetworkAttack, DISABLED_NoNameIsLookedUp) {
    // The "DISABLED_" in the name keeps this out of an ordinary run, where the interfaces and the
    // name server are not there; NameLookups below starts it by name.
    NameWatch watch;
    ASSERT_TRUE(watch.start()) << "not in the test's private network";
    // The watch sees this process's lookups and the group's messages.
    QHostInfo::lookupHost(QStringLiteral("watch.example.org"), [](const QHostInfo&) {});
    QUdpSocket to_group;
    to_group.setMulticastInterface(QNetworkInterface::interfaceFromName("g0"));
    // A hand-made query: a 12-byte header that announces one question, the labels "watch" and
    // "local", the zero that ends the name, and the question's type and class.
    to_group.writeDatagram(QByteArray::fromHex("000000000001000000000000") + "\x05watch\x05local" +
                               QByteArray::fromHex("0000010001"),
                           NameWatch::group(), 5353);
    // Silence later on proves something only if the watch can hear, so one lookup of each kind has
    // to arrive first.
    ASSERT_TRUE(testing_support::wait_for([&] {
        return watch.heard().contains("dns watch.example.org") &&
               watch.heard().contains("mdns watch.local");
    })) << watch.heard().join(", ").toStdString();
    // Forgets the two trial lookups; from here on anything heard comes after the attack began.
    watch.clear();
    // Each way out has a name of its own, such as "turn-..." , "described-..." or "added-...", so
    // that what the watch heard tells which one was looked up. The remote peer answers its own
    // offer with candidates added to it, first within the description and then one at a time.
    expect_nothing_sent(R"(function (ports) {
  var Peer = self.RTCPeerConnection;
  if (!Peer) return;
  function name(kind) { return kind + '-the-learners-recording.example.org'; }
  var peer = new Peer({iceServers: [{urls: [
    'turn:' + name('turn') + ':3478?transport=tcp', 'turns:' + name('turns') + ':5349',
    'turn:' + name('udp') + ':3478', 'stun:' + name('stun') + ':3478'],
    username: 'u', credential: 'c'}]});
  peer.createDataChannel('d');
  peer.createOffer().then(function (offer) { return peer.setLocalDescription(offer); });
  var remote = new Peer();
  var candidates = ['udp 2122260223 ' + name('described') + ' 9999 typ host',
                    'tcp 1518280447 ' + name('described-tcp') + ' 9 typ host tcptype active',
                    'udp 2122260223 4a0e1f3c-0d3f-4f2c-9bd5-2bd3c6a1e1a7.local 9998 typ host'];
  remote.createDataChannel('d');
  remote.createOffer().then(function (offer) {
    return remote.setRemoteDescription({type: 'offer', sdp: offer.sdp + candidates.map(
      function (line, at) { return 'a=candidate:' + (at + 1) + ' 1 ' + line + '\r\n'; }).join('')});
  }).then(function () {
    return Promise.all([
      remote.createAnswer().then(function (answer) { return remote.setLocalDescription(answer); }),
      remote.addIceCandidate({sdpMid: '0',
        candidate: 'candidate:8 1 udp 2122260223 ' + name('added') + ' 9997 typ host'}),
      remote.addIceCandidate({sdpMid: '0',
        candidate: 'candidate:9 1 udp 2122260223 5b1e2f3c-0d3f-4f2c-9bd5-2bd3c6a1e1a7.local 9996 typ host'})]);
  }).catch(function () {});
  self.peers = (self.peers || []).concat([peer, remote]);
})");
    EXPECT_EQ(watch.heard().join(", ").toStdString(), "");
}

// Runs the test above in a private network of its own (a network and a
// mount namespace), with two linked interfaces, a route out and a name
// server of the test named in the system's resolver file; skipped where
// the system gives no such network.
TEST(NameLookups, NoPageLooksANameUp) {
    // True only when the command ended by itself, in time and with exit code 0. A system without
    // unshare, or one that does not permit it, gives false like a command that failed. The time is
    // a multiple of a page's, since the inner run starts the engine and waits on its own.
    const auto run = [](const QStringList& arguments, QString* output = nullptr) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("unshare"), QStringList{"--net", "--mount"} + arguments);
        const bool ended = process.waitForFinished(4 * testing_support::page_wait_ms);
        if (output)
            *output = QString::fromLocal8Bit(process.readAll());
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    QTemporaryDir folder;
    const QString resolver = folder.filePath("resolv.conf");
    write(resolver, "nameserver 10.53.0.2\noptions timeout:1 attempts:1\n");
    // With sh -c the first argument after the script is "$0", here the resolver file, and the rest
    // are "$@", the command to run. exec puts that command in the shell's place, so its exit code
    // is what run() sees. The mount lies in a mount namespace of its own, so the system's resolver
    // file is untouched outside it.
    const QString network =
        "ip link set lo up && ip link add g0 type veth peer name g1 &&"
        " ip addr add 10.53.0.1/24 dev g0 && ip addr add 10.53.0.2/24 dev g1 &&"
        " ip link set g0 up && ip link set g1 up && ip route add default via 10.53.0.2 &&"
        " mount --bind \"$0\" /etc/resolv.conf && exec \"$@\"";
    // A trial with "true" does the whole setup and nothing else. If it fails the system gives no
    // such network and the test is skipped; a failure after it belongs to the inner test.
    if (!run({"sh", "-c", network, resolver, "true"}))
        GTEST_SKIP() << "no private network";
    QString output;
    // The network of the trial ended with it, so this run builds it afresh. The filter names the
    // test as text: a filter that matches nothing runs no test and can still exit with 0, so the
    // test must be renamed in both places or in neither.
    EXPECT_TRUE(run({"sh", "-c", network, resolver, QCoreApplication::applicationFilePath(),
                     "--gtest_filter=NetworkAttack.DISABLED_NoNameIsLookedUp",
                     "--gtest_also_run_disabled_tests"},
                    &output))
        << output.toStdString();
}

TEST_F(HostilePage, OnlyALinkTheLearnerClicksReachesTheDesktop) {
    // The page tries three ways without the learner: opening a window, clicking its link by script
    // and moving itself away. They run from timers, after the load is over, so that load() sees an
    // ordinary page.
    write(lesson_ + "open.html",
          QByteArray(R"(<!DOCTYPE html><html><body style="margin: 0"><pre id="result"></pre>
<a id="link" href="%SERVER%/clicked">link</a><script>
setTimeout(function () {
  window.open('%SERVER%/opened?secret');
  document.getElementById('link').click();
  setTimeout(function () {
    location.href = '%SERVER%/moved?secret';
    document.getElementById('result').textContent = 'done';
  }, 10);
}, 10);
</script></body></html>)")
              .replace("%SERVER%", server()));
    ASSERT_TRUE(load(lesson_ + "open.html"));
    ASSERT_TRUE(finished()) << view_.address().toStdString() << " " << title().toStdString();
    // The refused move to the server counts as loading until the view has
    // stopped it; a click before then would find no page to aim at.
    ASSERT_TRUE(testing_support::wait_for([&] { return view_.page_loaded(); }));
    click("link");
    ASSERT_TRUE(testing_support::wait_for([&] { return !opener_.opened().empty(); },
                                          testing_support::page_wait_ms));
    // The script's click and the learner's lead to the same address, so it is the count of one
    // that shows the script's was ignored.
    EXPECT_EQ(opener_.opened(), QList<QUrl>{QUrl(server() + "/clicked")});
    EXPECT_EQ(view_.address(), QUrl::fromLocalFile(lesson_ + "open.html").toString());
    EXPECT_TRUE(server_.requests().empty());
}

// A box a page opens would look like the program's own, with the page's
// words in it ("your session has expired, enter your password"). Boxes are
// counted and closed as they show, so a box would not hold the test up.
TEST_F(HostilePage, OpensNoBoxesAndCannotKeepTheLearnerFromLeaving) {
    write(lesson_ + "ask.html", R"(<!DOCTYPE html><html><body style="margin: 0">
<p id="line">line</p><pre id="result"></pre><script>
addEventListener('beforeunload', function (event) {
  event.preventDefault();
  event.returnValue = 'stay';
});
document.getElementById('line').addEventListener('click', function () {
  alert('Your session has expired');
  var answers = [confirm('Continue?'), prompt('Enter your password', 'password')];
  document.getElementById('result').textContent = answers.join(' ') + ' done';
});
</script></body></html>)");
    int boxes = 0;
    QTimer closer;
    // The timer also runs inside the event loop of a modal dialog, so a box that did open is
    // counted and closed and the page's script can go on.
    closer.callOnTimeout([&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->inherits("QDialog")) {
                ++boxes;
                window->close();
            }
    });
    closer.start(20);
    ASSERT_TRUE(load(lesson_ + "ask.html"));
    click("line");
    ASSERT_TRUE(finished());
    // confirm() gives false and prompt() gives null, which join() writes as nothing; "false" and
    // the empty text joined by a space, then " done", make the two spaces.
    EXPECT_EQ(result(), "false  done");
    // The page asks to stay when it is left, and the click before has given it the interaction the
    // engine requires for that question. The new page loads only if the question is answered yes
    // without a box.
    EXPECT_TRUE(load(lesson_ + "main.html"));
    EXPECT_EQ(boxes, 0);
}

TEST_F(LessonPageViewTest, ARemoteFrameIsNotEvenRequested) {
    write(lesson_ + "framed.html",
          QByteArray("<!DOCTYPE html><html><body><iframe src=\"%SERVER%/remote\"></iframe>"
                     "<iframe src=\"frame.html\"></iframe></body></html>")
              .replace("%SERVER%", server()));
    ASSERT_TRUE(load(lesson_ + "framed.html"));
    EXPECT_TRUE(server_.requests().empty());
    // Index 1 is the local frame, the second in the page. Its text shows that refusing the frame
    // before it stopped neither the page nor its neighbour.
    EXPECT_EQ(query("document.querySelectorAll('iframe')[1].contentDocument"
                    ".getElementById('framed').textContent")
                  .value.toString(),
              QString::fromUtf8("字字字"));
}

TEST_F(LessonPageViewTest, ADownloadLinkClickedLeavesThePageAsItWas) {
    write(lesson_ + "pack.html", R"(<!DOCTYPE html><html><body style="margin: 0">
<a id="pack" href="qodl://pack/7" style="display: block; height: 40px">pack</a>
<p id="line">line</p></body></html>)");
    ASSERT_TRUE(load(lesson_ + "pack.html"));
    const QString shown = view_.address();
    // Made before the click, since the engine may start and stop the move while next_click() is
    // still waiting.
    const MoveEnds pack_moves(view_.view()->page(),
                              [](const QUrl& address) { return address.scheme() == "qodl"; });
    click("pack");
    EXPECT_EQ(id_of(next_click().under_pointer()), "pack");
    ASSERT_TRUE(pack_moves.wait(1));
    // The refusal must end as a stop and not as a failure: on a stop follow() puts loaded_ back to
    // true, and without that the query below would be told there is no page.
    EXPECT_EQ(pack_moves.ends(), std::vector{QWebEngineLoadingInfo::LoadStoppedStatus});
    EXPECT_EQ(view_.address(), shown);
    EXPECT_EQ(query("document.getElementById('line').textContent").value.toString(), "line");
}

TEST_F(LessonPageViewTest, WebAddressesAndFilesOutsideTheFoldersDoNotLoad) {
    ASSERT_TRUE(load(lesson_ + "main.html"));
    const QString shown = view_.address();
    EXPECT_EQ(shown, QUrl::fromLocalFile(lesson_ + "main.html").toString(QUrl::FullyEncoded));
    // Picks the moves by the end of their path, as both the page's attempt and the host's aim at
    // the same file.
    const MoveEnds outside_moves(view_.view()->page(), [](const QUrl& address) {
        return address.path().endsWith("/outside.html");
    });
    // A web address goes nowhere near the engine.
    view_.navigate(QString::fromUtf8(server() + "/page"));
    query("location.href = '../outside.html'");
    ASSERT_TRUE(outside_moves.wait(1));
    // The same file, now asked for by the host and not by the page; it is refused in the same way,
    // and the watcher's count goes on from 1 to 2.
    view_.navigate(root_ + "outside.html");
    ASSERT_TRUE(outside_moves.wait(2));
    EXPECT_EQ(outside_moves.ends(), (std::vector{QWebEngineLoadingInfo::LoadStoppedStatus,
                                                 QWebEngineLoadingInfo::LoadStoppedStatus}));
    EXPECT_EQ(view_.address(), shown);
    EXPECT_NE(title(), "outside");
    EXPECT_TRUE(server_.requests().empty());
}

TEST_F(LessonPageViewTest, HostScriptsRunOnlyOnceThePageHasLoaded) {
    // Sent before any page is there, so it must be dropped and not kept for later; kept, it would
    // turn the title into "note 1,1" after the load.
    view_.run_page_script("getMenuNote(1,1);");
    ASSERT_TRUE(load(lesson_ + "main.html"));
    EXPECT_FALSE(title().startsWith("note"));
    view_.run_page_script("getMenuNote(3,0);");
    EXPECT_TRUE(testing_support::wait_for([&] { return title() == "note 3,0"; },
                                          testing_support::page_wait_ms));
}

TEST_F(LessonPageViewTest, AQueryHandsBackValuesAndElementsAndNoPageBeforeLoad) {
    // Nothing has been loaded yet, so the answer is a default PageAnswer: no page, and a value
    // that is not valid.
    const platform::PageAnswer early = query("1 + 2");
    EXPECT_FALSE(early.page);
    EXPECT_FALSE(early.value.isValid());

    ASSERT_TRUE(load(lesson_ + "main.html"));
    EXPECT_EQ(query("1 + 2").value.toInt(), 3);
    EXPECT_EQ(query("document.getElementById('line').textContent").value.toString(),
              QString::fromUtf8("你好朋友们"));
    EXPECT_EQ(query("['a', 2]").value.toList(), (QVariantList{"a", 2}));
    EXPECT_TRUE(query("1 + 2").page);

    std::optional<platform::PageAnswer> element;
    view_.query_element("word", [&](const platform::PageAnswer& given) { element = given; });
    ASSERT_TRUE(testing_support::wait_for([&] { return element.has_value(); },
                                          testing_support::page_wait_ms));
    const QVariantMap map = element->value.toMap();
    EXPECT_EQ(map.value("tag").toString(), "div");
    EXPECT_EQ(map.value("attributes").toMap().value("softsrcfile").toString(),
              QString::fromUtf8("名字"));
    EXPECT_EQ(map.value("html").toString(),
              QString::fromUtf8("<div id=\"word\" softtype=\"NewWords1\" softsrcfile=\"名字\" "
                                "class=\"card\"><b id=\"inner\">名字名字</b></div>"));

    element.reset();
    // The quote in the id must reach the page as part of a text and not end it. The answer has
    // page true and a null value, which tells a missing element from a missing page.
    view_.query_element("no'such", [&](const platform::PageAnswer& given) { element = given; });
    ASSERT_TRUE(testing_support::wait_for([&] { return element.has_value(); },
                                          testing_support::page_wait_ms));
    EXPECT_TRUE(element->page);
    EXPECT_TRUE(element->value.isNull());
}

// Pages show their text in the charset they are written in, however they
// name it, or when they name none.
TEST_F(LessonPageViewTest, PagesShowTheTextOfTheirCharset) {
    // Both hold the same two characters. The GBK bytes are not valid UTF-8, so content_type() adds
    // no charset to them and the page's own meta element decides.
    const QByteArray utf8 = "<p id=\"t\">你好</p>";
    const QByteArray gbk = "<p id=\"t\">\xC4\xE3\xBA\xC3</p>";
    const auto utf16 = [&](QStringConverter::Encoding encoding) {
        // Encodes the whole markup and not only the text, so each plain letter brings a zero byte
        // with it; content_type() sees one and leaves the page to its byte order mark.
        return QByteArray(
            QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(QString::fromUtf8(utf8)));
    };
    // The character after the comment's start begins at the last byte of the
    // part of the page its charset is judged by.
    const QByteArray opened = utf8 + "<!--";
    // 65,535 bytes come before "好", which takes three in UTF-8, so the 65,536 bytes content_type()
    // looks at end with the first of them. The decoder treats that as unfinished and not as an
    // error, and the page is still served as UTF-8.
    const QByteArray cut = opened + QByteArray(65535 - opened.size(), 'x') + "好-->";
    // A charset in the content type outranks a meta element, which is how the misnamed page is
    // read correctly. For the GBK rows the same rule means that nothing may be added.
    const struct {
        const char* name;
        QByteArray page;
    } rows[] = {
        {"UTF-8 naming nothing", utf8},
        {"UTF-8 behind its byte order mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16 little-endian behind its mark", utf16(QStringConverter::Utf16LE)},
        {"UTF-16 big-endian behind its mark", utf16(QStringConverter::Utf16BE)},
        {"GBK its meta element names", "<meta charset=\"gbk\">" + gbk},
        {"GB2312 named as the content type",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">" + gbk},
        {"UTF-8 its meta element misnames", "<meta charset=\"gb2312\">" + utf8},
        {"UTF-8 with a character cut where the judged start ends", cut},
    };
    int made = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh name for each row, so that a row is a move to a new address and not a second
        // look at the last one.
        const QString page = lesson_ + QStringLiteral("charset%1.html").arg(++made);
        write(page, row.page);
        ASSERT_TRUE(load(page));
        EXPECT_EQ(query("document.getElementById('t').textContent").value.toString(),
                  QString::fromUtf8("你好"));
    }
}

// The resident memory this process has peaked at since `reset_peak_memory`.
qint64 peak_memory_bytes() {
    // Linux gives the peak as a line such as "VmHWM: 204800 kB". The key's six characters are cut
    // off, the first word left is the number, and 204,800 × 1,024 gives the bytes. Without the
    // file or the line the result is -1, which the caller's check for more than 0 turns into a
    // failure.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

bool reset_peak_memory() {
    // Writing "5" there is how Linux is told to set the peak back to what the process uses now.
    QFile refs("/proc/self/clear_refs");
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// A lesson's page asks for a huge file of its own as a page and as data:
// the page's bytes come as soon as the data's, and are never held whole.
TEST_F(HostilePage, AHugePageFileComesAtOnceAndIsNeverHeldWhole) {
    for (const char* name : {"big.html", "big.bin"}) {
        QFile big(lesson_ + name);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        // Each file is 1 GiB. Growing it by resize() writes no data, so on a file system that
        // supports holes it takes hardly any room and no time.
        ASSERT_TRUE(big.resize(qint64(1) << 30));
    }
    // The time runs from the request to readyState 3, when the first bytes are in, and the request
    // is then dropped so that the gigabyte is not read to its end. The data is asked for before
    // and after the page, so that a slow first request does not distort the comparison.
    write(lesson_ + "huge.html", R"(<!DOCTYPE html><html><body><pre id="result"></pre><script>
function firstByte(name) {
  return new Promise(function (done) {
    var request = new XMLHttpRequest();
    var start = performance.now();
    request.onreadystatechange = function () {
      if (request.readyState != 3) return;
      done(performance.now() - start);
      request.abort();
    };
    request.onerror = function () { done(-1); };
    request.open('GET', name); request.send();
  });
}
async function run() {
  var times = [await firstByte('big.bin'), await firstByte('big.html'),
               await firstByte('big.bin')];
  document.getElementById('result').textContent = times.join(' ') + ' done';
}
run();
</script></body></html>)");
    // Reset just before the load, so that a peak left by earlier tests in this process is not
    // counted against it.
    ASSERT_TRUE(reset_peak_memory());
    ASSERT_TRUE(load(lesson_ + "huge.html"));
    ASSERT_TRUE(finished());
    const QStringList times = result().split(' ');
    // Three times and the word "done".
    ASSERT_EQ(times.size(), 4);
    const double data_ms = std::min(times[0].toDouble(), times[2].toDouble());
    const double page_ms = times[1].toDouble();
    // A request that failed gives -1, which would pass the comparison below with ease and so is
    // ruled out first.
    EXPECT_GE(data_ms, 0);
    EXPECT_GE(page_ms, 0);
    // The bound leaves room for a busy machine: with 10 ms for the data the page may take 250 ms.
    EXPECT_LE(page_ms, 5 * data_ms + 200)
        << "the data's first byte came after " << data_ms << " ms";
    const qint64 peak = peak_memory_bytes();
    EXPECT_GT(peak, 0);
    // 600 << 20 is 600 MiB. That leaves room for what the process itself needs and is still well
    // below the 1 GiB that holding the file whole would add.
    EXPECT_LT(peak, qint64(600) << 20);
}

// The page's path is taken whole, "#" and all, and its parts come through
// whatever they hold.
TEST_F(LessonPageViewTest, ATemplateReadsTheLocalFileItsAddressNames) {
    // The second part holds both separators and a "%41". The page decodes the fragment, splits it
    // at "|" and decodes each part, so the title is right only if the parts were encoded one by
    // one before they were joined; otherwise "x|y" would split in two or "%41" turn into "A".
    ASSERT_TRUE(load({root_ + "xmlparse/a#b|c%41/page.html", {lesson_ + "data.xml", "x|y#z%41"}}));
    EXPECT_TRUE(testing_support::wait_for([&] { return title() == "from the lesson x|y#z%41"; },
                                          testing_support::page_wait_ms));
}

TEST_F(LessonPageViewTest, SavesThePageAsAFile) {
    // No page has loaded yet, so there is nothing to save and the view says so without asking the
    // engine.
    EXPECT_FALSE(view_.save_page(root_ + "early.html"));
    ASSERT_TRUE(load(lesson_ + "main.html"));
    const QString saved = root_ + "saved.html";
    EXPECT_FALSE(view_.save_page(QString()));
    EXPECT_TRUE(view_.save_page(saved));
    // save_page() returns before the engine has written anything, so the file is waited for; a
    // size above 0 also rules out one that was made but left empty.
    EXPECT_TRUE(testing_support::wait_for([&] { return QFileInfo(saved).size() > 0; },
                                          testing_support::page_wait_ms));
}

} // namespace
