/*
 * Opens viewers through open_result_page and checks them by their geometry, by mouse events sent
 * to the window and by scripts run in the loaded page. Tests of page content copy the real
 * template into the test folder, build or import a dictionary, publish a document made from it and
 * open the address they get back. Loading and clicks in the page take effect later, so their
 * results are polled with wait_for. Viewers still open at the end are deleted by the fixture,
 * which is why tests hold plain pointers.
 */
#include "client/texttools/wv_web.h"

#include "client/app/class_isnconvert.h"
#include "client/controls/control_interface.h"
#include "client/controls/testing/skinned_test.h"
#include "client/texttools/dictionary_search.h"
#include "client/texttools/result_document.h"
#include "client/texttools/result_page.h"
#include "client/texttools/testing/dictionary_fixture.h"
#include "client/texttools/testing/fake_vocalith.h"
#include "client/texttools/text_scan.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/lesson_page_input.h"
#include "platform/web/lesson_page_view.h"
#include "platform/widgets/units.h"

#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <memory>

namespace {

using testing_support::page_wait_ms;

class ResultViewer : public SkinnedTest {
  protected:
    // The folder of the current user takes its name from mid, so it has to be set before a result
    // is published.
    ResultViewer() { g_currentuser.mid = "learner"; }
    // topLevelWidgets returns a list of its own, so deleting windows does not disturb the loop.
    // Viewers that a test has closed and seen deleted are no longer in it.
    ~ResultViewer() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<wv_web*>(window))
                delete window;
    }

    // For tests of the window itself, which look at nothing inside the page. The wait is checked
    // with EXPECT because the ASSERT macros only work in functions that return void.
    static wv_web* shown_viewer() {
        wv_web* viewer = open_result_page(QString());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(viewer));
        return viewer;
    }

    // The pixel of the window whose layout units are (x, y).
    static QPoint pixel(int x, int y) {
        // The two directions have different factors, so x and y must not be swapped.
        return {units_to_pixels(x, horizontal_units_to_pixels),
                units_to_pixels(y, vertical_units_to_pixels)};
    }

    static QSize pixels(int width, int height) {
        const QPoint corner = pixel(width, height);
        return {corner.x(), corner.y()};
    }

    // The real page template of the results, in the test's application folder.
    void copy_page_template() {
        const QDir templates(QStringLiteral(MORIVANTA_APP_DIR "/Resource/xmlparse/dicsearch"));
        // QFile::copy creates no folders, so the target must exist first.
        QDir().mkpath(folder.file("Resource/xmlparse/dicsearch"));
        for (const QString& name : templates.entryList(QDir::Files))
            QFile::copy(templates.filePath(name),
                        folder.file("Resource/xmlparse/dicsearch/" + name));
        // page_data.js lies one folder above the template and is copied to the same relative
        // place, so a relative reference from the page still holds.
        QFile::copy(templates.filePath("../page_data.js"),
                    folder.file("Resource/xmlparse/page_data.js"));
    }
};

TEST_F(ResultViewer, TheCaptionPicturesStandTopRightAndThePageFillsTheRest) {
    wv_web* viewer = shown_viewer();
    // Reads the client size back from the window on each call, so rounding between pixels and
    // layout units affects the expected and the actual values alike.
    const auto expect_layout = [&] {
        const UnitRect client = unit_geometry(*viewer);
        const int w = client.width;
        const int h = client.height;
        // The pictures are 87 units wide and 92 apart, which leaves gaps of 5, and the last one
        // ends 147 - 87 = 60 units from the right edge. At width 2798 they start at 2651, 2559 and
        // 2467.
        EXPECT_EQ(viewer->p_close->unit_geometry(), (UnitRect{w - 147, 36, 87, 72}));
        EXPECT_EQ(viewer->p_max->unit_geometry(), (UnitRect{w - 239, 36, 87, 72}));
        EXPECT_EQ(viewer->p_min->unit_geometry(), (UnitRect{w - 331, 36, 87, 72}));
        EXPECT_EQ(viewer->uo_face->unit_geometry(), (UnitRect{0, 0, w, h}));
        // 96 is the left margin of 46 plus the right one of 50; 290 is 180 above plus 110 below.
        EXPECT_EQ(viewer->ole_1->unit_geometry(),
                  (UnitRect{46, 180, std::max(w - 96, 0), std::max(h - 290, 0)}));
    };
    EXPECT_EQ(viewer->size(), pixels(2798, 1928));
    expect_layout();
    viewer->resize(pixels(2000, 1000));
    expect_layout();
    // Smaller than the margins both ways: 80 - 96 and 200 - 290 are negative, so the page must get
    // no size at all.
    viewer->resize(pixels(80, 200));
    expect_layout();
}

TEST_F(ResultViewer, TheBandDragsAndMaximisesAndThePicturesActOnTheWindow) {
    RecordedDrags drags;
    wv_web* viewer = shown_viewer();
    // The band ends between 149 and 150, so just the first press may start a drag. The last point
    // lies near the bottom right corner, where a window that could be sized would start sizing. x
    // = 800 keeps clear of the caption pictures.
    for (const QPoint at : {pixel(800, 149), pixel(800, 150), pixel(2700, 1900)}) {
        QTest::mousePress(viewer, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewer, Qt::LeftButton, {}, at);
    }
    // Empty edges stand for a move of the window, not a sizing.
    EXPECT_EQ(drags.started(), (std::vector<Drag>{{viewer->windowHandle(), Qt::Edges()}}));

    QTest::mouseDClick(viewer, Qt::LeftButton, {}, pixel(800, 152));
    EXPECT_FALSE(viewer->isMaximized());
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, pixel(800, 149));
    // The window system may change the state some time after the request, hence the waits for
    // maximising, restoring and minimising.
    EXPECT_TRUE(testing_support::wait_for([&] { return viewer->isMaximized(); }));
    // A press on the band of a maximised window must not drag it, so the count stays at 1.
    QTest::mousePress(viewer, Qt::LeftButton, {}, pixel(800, 100));
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, pixel(800, 100));
    EXPECT_EQ(drags.started().size(), 1u);
    QTest::mouseDClick(viewer, Qt::LeftButton, {}, pixel(800, 149));
    EXPECT_TRUE(testing_support::wait_for([&] { return !viewer->isMaximized(); }));

    // The pictures: hover shows and a move over the band puts back.
    QTest::mouseMove(viewer->p_max, viewer->p_max->rect().center());
    EXPECT_EQ(viewer->p_max->m_curstate, "Move");
    QTest::mouseMove(viewer, pixel(800, 100));
    EXPECT_EQ(viewer->p_max->m_curstate, "Up");
    QTest::mouseClick(viewer->p_max, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return viewer->isMaximized(); }));
    QTest::mouseClick(viewer->p_max, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return !viewer->isMaximized(); }));
    QTest::mouseClick(viewer->p_min, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return viewer->isMinimized(); }));
    // Closing deletes the viewer, and the QPointer turns null when that has happened. The plain
    // pointer must not be used after this.
    const QPointer<wv_web> closed(viewer);
    QTest::mouseClick(viewer->p_close, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return closed.isNull(); }));
}

TEST_F(ResultViewer, EachResultOpensAViewerOfItsOwnInTheMiddle) {
    wv_web* first = shown_viewer();
    wv_web* second = shown_viewer();
    const QPoint middle = first->screen()->availableGeometry().center();
    for (wv_web* viewer : {first, second}) {
        EXPECT_EQ(viewer->size(), pixels(2798, 1928));
        // Allows for a centre rounded to whole pixels in each direction.
        EXPECT_LE((viewer->geometry().center() - middle).manhattanLength(), 2);
    }
    // Closing one viewer must leave the other open and at its size.
    first->close();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->size(), pixels(2798, 1928));
}

// The real page template shows a search result; clicks reach the study
// window's tools bar and the speech library (a stand-in beside this suite).
TEST_F(ResultViewer, ClicksOnTheLoadedPagePlayAnimationsAndSayPinyin) {
    copy_page_template();
    const lookup_table dictionary = dictionary_table({{"你好", "ni3 hao3", "/hello/", "你好"}});
    const std::optional<platform::PageAddress> address = publish_result_page(
        search_document(dictionary, search_rows(dictionary, search_kind::chinese, "你好"),
                        search_kind::chinese, "你好", class_isnconvert()));
    auto tools = std::make_unique<uo_temp_tool>(nullptr);
    QSignalSpy movie(tools.get(), &uo_temp_tool::movie);
    // Each call returns what was recorded since the last one and empties the record. This one
    // throws away whatever came before, so later comparisons see only the clicks made here.
    fake_voice_calls();

    ASSERT_TRUE(address);
    wv_web* viewer = open_result_page(*address, tools->movie_player());
    // Has to come before the first wait: the page loads while events are processed, and clicks do
    // not count until it has.
    EXPECT_FALSE(viewer->ole_1->page_loaded());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    ASSERT_TRUE(
        testing_support::wait_for([&] { return viewer->ole_1->page_loaded(); }, page_wait_ms));
    platform::LessonPageView& page = *viewer->ole_1;
    // The page marks these elements by class, while the click helper finds them by id, so the
    // script gives them ids. It may run before the entries are there, hence its check for both
    // elements; the entry count it returns reaches 1 only when the result is shown.
    const QString named = "var word = document.querySelector('.chinese');"
                          "var speaker = document.querySelector('.speak');"
                          "if (word && speaker) { word.id = 'word'; speaker.id = 'speaker'; }"
                          "document.querySelectorAll('.entry').length";
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return testing_support::query_page(page, named).value.toInt() == 1; }, page_wait_ms));

    testing_support::click_page_element(page, "word");
    ASSERT_TRUE(testing_support::wait_for([&] { return movie.count() == 1; }, page_wait_ms));
    EXPECT_EQ(movie[0][0].toString(), QString::fromUtf8("你好"));
    testing_support::click_page_element(page, "speaker");
    QString said;
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            // Added up over the polls, because every read empties the record and an earlier text
            // would otherwise be lost.
            said += fake_voice_calls();
            return !said.isEmpty();
        },
        page_wait_ms));
    EXPECT_EQ(said, "NS_SpeakPinyin ni3 hao3\n");

    // A selected text plays as it is.
    testing_support::drag_over_page(page, "summary", "summary");
    ASSERT_TRUE(testing_support::wait_for([&] { return movie.count() == 2; }, page_wait_ms));
    EXPECT_EQ(movie[1][0].toString(), QString::fromUtf8("1 个词 word"));

    // Without the study window's bar a word does nothing; a speaker still speaks.
    tools.reset();
    testing_support::click_page_element(page, "word");
    testing_support::click_page_element(page, "speaker");
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return fake_voice_calls() == "NS_SpeakPinyin ni3 hao3\n"; }, page_wait_ms));
}

// The result page finds its script and the result whatever the user's
// folder is named.
TEST_F(ResultViewer, AnAwkwardUserFolderNameReachesThePageIntact) {
    g_currentuser.mid = testing_support::awkward_folder_name;
    copy_page_template();
    const lookup_table dictionary = dictionary_table({{"你好", "ni3 hao3", "/hello/", "你好"}});
    // The row list {0} picks the only word directly, without a search. value() throws when
    // publishing failed, which ends the test there.
    wv_web* viewer =
        open_result_page(publish_result_page(search_document(dictionary, {0}, search_kind::chinese,
                                                             "你好", class_isnconvert()))
                             .value());
    // The count in this line comes from the published result, so seeing "1" proves that the script
    // ran and that the result was read.
    const QString summary = "document.getElementById('summary').textContent";
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            return testing_support::query_page(*viewer->ole_1, summary).value ==
                   QString::fromUtf8("1 个词 word");
        },
        page_wait_ms));
}

// The page shows pinyin with tone marks, as the tools bar does, syllabic
// nasals' too; its speakers keep the numbered form the speech library reads.
TEST_F(ResultViewer, ThePageShowsPinyinWithToneMarksAndSpeaksItNumbered) {
    copy_page_template();
    // Each row covers one rule: tone 0 is shown without a mark and spoken as 5, "lv4" becomes lǜ,
    // the capital of "Zhong1" is shown but not spoken, "hou4" puts its mark on the o, and "ng2"
    // and "m2" carry theirs on a consonant.
    const lookup_table dictionary = dictionary_table({{"我们", "wo3 men0", "/we/", "我們"},
                                                      {"绿", "lv4", "/green/", "綠"},
                                                      {"中国", "Zhong1 guo2", "/China/", "中國"},
                                                      {"后", "hou4", "/back/", "後"},
                                                      {"嗯", "ng2", "/interjection/", "嗯"},
                                                      {"呣", "m2", "/interjection/", "呣"}});
    const std::vector<long> all = {0, 1, 2, 3, 4, 5};
    wv_web* viewer =
        open_result_page(publish_result_page(search_document(dictionary, all, search_kind::chinese,
                                                             "", class_isnconvert()))
                             .value());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // Gives one "shown|spoken" pair for each reading, in page order. A node list has no map of its
    // own, so the one of Array is borrowed. The text stays empty until readings exist, which is
    // what the wait below looks for.
    const QString readings =
        "Array.prototype.map.call(document.querySelectorAll('.reading'), function (r) {"
        "  return r.querySelector('.pinyin').textContent + '|' +"
        "         r.querySelector('.speak').getAttribute('pinyin'); }).join(',')";
    QString shown;
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            shown = testing_support::query_page(*viewer->ole_1, readings).value.toString();
            return !shown.isEmpty();
        },
        page_wait_ms));
    EXPECT_EQ(shown, QString::fromUtf8("wǒ men|wo3 men5,lǜ|lv4,Zhōng guó|zhong1 guo2,hòu|hou4,"
                                       "ńg|ng2,ḿ|m2"));
}

// A searched word is headed by its standard traditional form; a reading
// written otherwise shows its own form, a variant form marked.
TEST_F(ResultViewer, ThePageShowsTheStandardFormAndEachReadingsOwn) {
    copy_page_template();
    // Written before initialize, which reads the pair of 发 and 發 that decides the heading.
    folder.write("Resource/dictionary/gb2big5.ini",
                 QString::fromUtf8("[CODE]\nJT=发\nFT=發\n").toUtf8());
    class_isnconvert convert;
    ASSERT_EQ(convert.initialize(), 1);
    // Three readings share the simplified 发. The first is written 發 like the heading and shows
    // nothing of its own, the second shows [髮], and the third, whose meaning calls it a variant,
    // shows [発] with the mark.
    const lookup_table dictionary =
        dictionary_table({{"发", "fa1", "/to send out/", "發"},
                          {"发", "fa4", "/hair/", "髮"},
                          {"发", "fa1", "/variant of 发[fa1] (in names)/", "発"}});
    wv_web* viewer = open_result_page(
        publish_result_page(search_document(dictionary, {0, 1, 2}, search_kind::chinese,
                                            QString::fromUtf8("发"), convert))
            .value());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // Puts the heading first and then one item for each reading. An empty item is kept by the
    // join, so the two commas in a row in the expected text stand for the first reading.
    const QString forms =
        "[document.querySelector('.big5').textContent].concat("
        "  Array.prototype.map.call(document.querySelectorAll('.traditional'), function (t) {"
        "    return t.textContent; })).join(',')";
    QString shown;
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            shown = testing_support::query_page(*viewer->ole_1, forms).value.toString();
            return !shown.isEmpty();
        },
        page_wait_ms));
    EXPECT_EQ(shown, QString::fromUtf8("發,,[髮],[発 异体 variant]"));
}

// The analysis of 叫吃去 and the search for "eat" on the generated
// dictionary, as the learner reads them: each meaning once in every list,
// and 吃 among the words "eat" finds.
TEST_F(ResultViewer, ThePagesShowEachMeaningOnce) {
    copy_page_template();
    lookup_table dictionary(dictionary_columns());
    // Stops early when the generated dictionary was not read in full, since a short one could pass
    // the checks for repeats without testing them.
    ASSERT_GT(dictionary.import_file(MORIVANTA_APP_DIR "/Resource/dictionary/maindic_English.txt"),
              100000);
    const QString words = QString::fromUtf8("叫吃去");
    const QString documents[] = {
        analysis_document(dictionary, analysis_of_text(words, dictionary, u"chinese_pharse", 4),
                          u"chinese_pharse", class_isnconvert()),
        search_document(dictionary,
                        search_rows(dictionary, search_kind::translation, QStringLiteral("eat")),
                        search_kind::translation, QStringLiteral("eat"), class_isnconvert())};
    // One line per word: the word, then each reading's meanings, tab-separated.
    const QString entries =
        "Array.prototype.map.call(document.querySelectorAll('.entry'), function (e) {"
        "  return [e.querySelector('.chinese').textContent].concat("
        "    Array.prototype.map.call(e.querySelectorAll('.meanings'), function (m) {"
        "      return Array.prototype.map.call(m.children, function (li) {"
        "        return li.textContent; }).join('/'); })).join('\\t'); }).join('\\n')";
    for (const QString& document : documents) {
        wv_web* viewer = open_result_page(publish_result_page(document).value());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        QString shown;
        EXPECT_TRUE(testing_support::wait_for(
            [&] {
                shown = testing_support::query_page(*viewer->ole_1, entries).value.toString();
                return !shown.isEmpty();
            },
            page_wait_ms));
        QStringList found;
        for (const QString& line : shown.split(u'\n')) {
            // Taking the word off the front leaves one list of meanings for each reading. Lists
            // are checked one by one, so two readings of a word may share a meaning.
            QStringList lists = line.split(u'\t');
            found << lists.takeFirst();
            for (const QString& meanings : lists)
                EXPECT_EQ(repeated_meanings(meanings.split(u'/')), QStringList())
                    << found.last().toStdString() << " " << meanings.toStdString();
        }
        // The second character of 叫吃去 is 吃, which must be found both as a part of the analysed
        // text and as a result for "eat". This also fails if the page shows other words only.
        EXPECT_TRUE(found.contains(words.mid(1, 1))) << shown.toStdString();
    }
}

} // namespace
