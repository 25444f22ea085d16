/*
 * Runs the same checks over each window type in SentenceWindows, from opening through a loaded
 * page to closing. The fixture writes a lesson into a test folder before a window exists; a test
 * may then change those files, opens the window, and compares its state, the page data on disk and
 * the recorded calls with what the type's facts predict. `study` holds the calls made to the study
 * window and `seen` the calls made into the page, so a test that is only about later calls clears
 * them first.
 */
#include "client/app/settings.h"
#include "client/sentence_exercises/sentence_lesson.h"
#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/testing/sentence_windows_test_support.h"
#include "platform/testing/lesson_page_input.h"

#include <QDomDocument>

namespace {

// Each of the four sentence windows over a lesson of four sentences, shown
// in traditional characters: the first by role A, whose picture exists; the
// second by B, whose picture is missing; the third by C, two roles of one
// id; the fourth by nobody.
template <class W> class SentenceLessonWindow : public ReadingWindowTest {
  protected:
    SentenceLessonWindow() {
        // Both the switch and the character table have to be in place before the window opens,
        // since the page data is written while it opens.
        traditional = true;
        folder.write("Resource/dictionary/gb2big5.ini", "[CODE]\nJT=汉语\nFT=漢語\n");
        write_lesson("汉语\ts1.wav\tA\than4 yu3\tChinese\n"
                     "你好吗\ts2.wav\tB\n"
                     "谢谢\ts3.wav\tC\n"
                     "不客气啊\ts4.wav\n",
                     {"s1.wav"},
                     "A\tMing\ta.png\nB\tTeacher\tb.png\nC\tOne\tc.png\nC\tTwo\tc.png\n");
        folder.write("l1/a.png", "x");
        folder.write("l1/c.png", "x");
    }
    // Closes a window that a test left open, so the next test does not find it through
    // global_window.
    ~SentenceLessonWindow() override {
        if (W* open = global_window<W>())
            open->close();
    }

    void open_window() { window = open_reading<W>(&loaded); }
    QString page_data() const {
        return folder.file("users/learner/temp/") + QLatin1String(facts.data_file);
    }
    // What the window asks of the study window when it opens.
    QStringList opening_calls() const {
        // A type with a recordings folder hides the tools before it asks for its side page; the
        // order counts in the comparisons.
        QStringList calls;
        if (facts.recordings)
            calls << "hide tools";
        return calls << QStringLiteral("side ") + QLatin1String(facts.mode);
    }

    const sentence_window_facts facts = sentence_window<W>::facts;
    int loaded = 0;
    W* window = nullptr;
};
TYPED_TEST_SUITE(SentenceLessonWindow, SentenceWindows, SentenceWindowNames);

TYPED_TEST(SentenceLessonWindow, OpensWithItsSidePageAndShowsTheLessonInItsTemplateOnce) {
    this->open_window();
    TypeParam* const window = this->window;
    EXPECT_EQ(this->loaded, 1);
    EXPECT_EQ(this->study, this->opening_calls());
    EXPECT_TRUE(testing_support::shows_page(
        *window->ole_2, {this->folder.file("Resource/xmlparse/") + QLatin1String(this->facts.page),
                         {this->page_data()}}))
        << window->ole_2->address().toStdString();
    // One length per row: the first sentence has two characters, the second three, the third two
    // and the last four.
    EXPECT_EQ(window->m_lenlist, (std::vector<int>{2, 3, 2, 4}));

    QFile file(this->page_data());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument data;
    ASSERT_TRUE(data.setContent(&file));
    const QDomNodeList stens = data.documentElement().elementsByTagName("stens");
    ASSERT_EQ(stens.size(), 4);
    EXPECT_EQ(stens.at(0).toElement().attribute("sid"), "s1");
    EXPECT_EQ(stens.at(0).toElement().attribute("stext"), "漢語");
    // A picture only for a role of exactly one entry whose file exists.
    const QString pictures[] = {this->folder.file("l1/a.png"), "", "", ""};
    for (int row = 0; row < 4; ++row) {
        const QDomElement line = stens.at(row).toElement();
        if (this->facts.role_pictures)
            EXPECT_EQ(line.attribute("sroleimage"), pictures[row]) << row;
        else
            EXPECT_FALSE(line.hasAttribute("sroleimage")) << row;
    }

    // The lesson is taken once.
    EXPECT_EQ(window->setlessondir(this->folder.file("elsewhere/")), 1);
    EXPECT_EQ(window->m_curlessondir, this->folder.file("l1/"));
}

TYPED_TEST(SentenceLessonWindow, ClosingRemovesThePageDataAndGivesTheStudyWindowItsPageBack) {
    this->open_window();
    // For a type without recordings the name is null and adds nothing to the path, which is then
    // not used.
    const QString recordings =
        QStringLiteral("users/learner/temp/") + QLatin1String(this->facts.recordings) + u'/';
    if (this->facts.recordings) {
        // The lesson has four rows, so 2.wav belongs to a row of it and 5.wav lies beyond the
        // last.
        this->folder.write(recordings + "2.wav", "x");
        this->folder.write(recordings + "5.wav", "x"); // not this lesson's
    }
    this->window->close();
    // The window may go away only after close() has returned, so the checks of files and calls
    // wait until it is no longer found.
    ASSERT_TRUE(testing_support::wait_for([] { return global_window<TypeParam>() == nullptr; }));
    EXPECT_FALSE(QFile::exists(this->page_data()));
    // The side page is cleared before the tools are restored, and the comparison holds the window
    // to that order.
    QStringList calls = this->opening_calls() << "side ";
    if (this->facts.recordings) {
        calls << "restore tools 1";
        EXPECT_FALSE(QFile::exists(this->folder.file(recordings + "2.wav")));
        EXPECT_TRUE(QFile::exists(this->folder.file(recordings + "5.wav")));
    }
    EXPECT_EQ(this->study, calls);
}

TYPED_TEST(SentenceLessonWindow, AnEmptyLessonLoadsNothing) {
    this->folder.write("l1/jresourcefile/sentsfile.txt", "");
    this->open_window();
    EXPECT_EQ(this->loaded, 0);
    EXPECT_FALSE(QFile::exists(this->page_data()));
    EXPECT_TRUE(this->window->m_lenlist.empty());
    EXPECT_TRUE(this->window->ole_2->address().isEmpty());
}

TYPED_TEST(SentenceLessonWindow, RefusesTheLessonWithANoticeWhenThePageDataCannotBeWritten) {
    QDir().mkpath(this->page_data()); // a folder where the file should go
    // Has to exist before the window opens, since the notice comes up during loading.
    testing_support::ScriptedMessageBoxes boxes;
    this->open_window();
    EXPECT_EQ(this->loaded, -1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown().front().text,
              getlanguagevalue(this->facts.section, page_failure_text_key));
    EXPECT_TRUE(this->window->ole_2->address().isEmpty());
}

// Eight switches give six calls: the last two kinds are not display switches and make none. Letter
// case does not matter, and of the states only "true" shows; "1", "yes" and an empty one hide.
TYPED_TEST(SentenceLessonWindow, TurnsTheDisplaySwitchesIntoPageCalls) {
    this->open_window();
    const std::pair<const char*, const char*> switches[] = {
        {"Pinyin", "TRUE"}, {"chinese", "false"}, {"chinese", ""},           {"chinese", "1"},
        {"chinese", "yes"}, {"version", "true"},  {"jianfanhuhuan", "true"}, {"newword", "true"}};
    // Drops calls recorded while opening, so only those of the switches are compared.
    this->seen.clear();
    for (const auto& [kind, state] : switches)
        EXPECT_EQ(this->window->setcontentstate(kind, state), 1) << kind;
    EXPECT_EQ(this->seen, (QStringList{"StensShowState('PY',1);", "StensShowState('ZW',0);",
                                       "StensShowState('ZW',0);", "StensShowState('ZW',0);",
                                       "StensShowState('ZW',0);", "StensShowState('WW',1);"}));
}

TYPED_TEST(SentenceLessonWindow, HandsTheStudyWindowOnlyTextSelectedInTheLoadedPage) {
    copy_page_templates(this->folder.path(),
                        {QString::fromLatin1(this->facts.page).section(u'/', 0, 0), "sentences"});
    this->open_window();
    this->study.clear();
    platform::PageClick click;
    click.selection = "Text";
    click.text = " 你好 ";
    emit this->window->ole_2->clicked(click); // the page is not there yet
    ASSERT_TRUE(this->page_loads(*this->window));
    const std::pair<const char*, bool> clicks[] = {
        {"Control", false}, {"None", this->facts.passes_plain_clicks}, {"Text", true}};
    QStringList passed;
    for (const auto& [selection, passes] : clicks) {
        click.selection = selection;
        emit this->window->ole_2->clicked(click);
        if (passes)
            passed << "selected  你好 ";
    }
    click.text = "";
    emit this->window->ole_2->clicked(click);
    // The click made before the page loaded is absent. A window that passes plain clicks reports
    // the text twice and others once, with its spaces kept; the last click, still of kind "Text",
    // is passed on even with empty text.
    EXPECT_EQ(this->study, passed << "selected ");
}

} // namespace
