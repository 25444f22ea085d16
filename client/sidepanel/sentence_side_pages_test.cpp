/*
 * Tests the side pages of the sentence windows together with the windows they steer. The typed
 * tests run the shared behaviour of the switches once for each window class, and the tests after
 * them cover the buttons of single pages and the captions in the language files. A page is not
 * handed its window, so a test decides what a click reaches by opening or closing that window
 * first. The scripts a window's page is sent are collected in `seen`.
 */
#include "client/app/testing/language_test_fixture.h"
#include "client/sentence_exercises/testing/reading_exercise_fixtures.h"
#include "client/sentence_exercises/testing/sentence_windows_test_support.h"
#include "client/sidepanel/control_studytree_followread.h"
#include "client/sidepanel/control_studytree_fullread.h"
#include "client/sidepanel/control_studytree_partact.h"
#include "client/sidepanel/control_studytree_stens.h"

namespace {

// The side page of each sentence window.
template <class W> struct sentence_side_page;
// The general template has no body, so a window class in SentenceWindows without a line here does
// not compile.
template <> struct sentence_side_page<wf_followread> { using type = control_studytree_followread; };
template <> struct sentence_side_page<wf_partact> { using type = control_studytree_partact; };
template <> struct sentence_side_page<wf_fullread> { using type = control_studytree_fullread; };
template <> struct sentence_side_page<wf_stens> { using type = control_studytree_stens; };

// Each sentence window's side page, shown beside its window, which is open
// over a lesson of one sentence.
template <class W> class SentenceSidePage : public ReadingWindowTest {
  protected:
    // The lesson has to be written before the window opens over it. The page gets a size and is
    // shown so that the clicks find its controls.
    SentenceSidePage() {
        write_lesson("你好\ts1.wav\n", {});
        window = open_reading<W>();
        page.resize(300, 900);
        page.show();
    }
    // A test may have closed the window already, which leaves `window` pointing at nothing usable.
    // It is therefore looked up again.
    ~SentenceSidePage() override {
        if (W* open = global_window<W>())
            open->close();
    }

    QStringList captions() const {
        return {page.pinyin_switch->m_text, page.chinese_switch->m_text,
                page.version_switch->m_text};
    }
    // One digit for each switch in the order pinyin, Chinese, translation: "110" means only the
    // translation is off.
    QString checked() const {
        QString states;
        for (const control_checkbox* box :
             {page.pinyin_switch, page.chinese_switch, page.version_switch})
            states += box->m_checked ? u'1' : u'0';
        return states;
    }

    typename sentence_side_page<W>::type page{nullptr};
    W* window = nullptr;
};
TYPED_TEST_SUITE(SentenceSidePage, SentenceWindows, SentenceWindowNames);

TYPED_TEST(SentenceSidePage, CaptionsItsSwitchesFromTheWindowsLanguageSection) {
    // Before languagechanged() the page shows the captions it was built with; afterwards those of
    // the language file.
    EXPECT_EQ(this->captions(), (QStringList{"拼音", "中文", "译文"}));
    this->page.languagechanged();
    EXPECT_EQ(this->captions(), (QStringList{"Pinyin", "Chinese", "Translation"}));
}

TYPED_TEST(SentenceSidePage, SwitchesThePageOfTheOpenWindowAndStartsAgainWithAllShown) {
    int resets = 0;
    QObject::connect(&this->page, &control_studytree_sidepage::reset, [&] { ++resets; });
    this->page.of_reset();
    // Cleared after of_reset() so that only scripts caused by the clicks are compared.
    this->seen.clear();
    this->click(this->page.pinyin_switch);
    this->click(this->page.pinyin_switch);
    this->click(this->page.chinese_switch);
    this->click(this->page.version_switch);
    // The last argument is the new state, 0 for hidden and 1 for shown. Pinyin is clicked twice
    // and ends shown, the other two once and end hidden, which gives "100" below.
    EXPECT_EQ(this->seen, (QStringList{"StensShowState('PY',0);", "StensShowState('PY',1);",
                                       "StensShowState('ZW',0);", "StensShowState('WW',0);"}));
    EXPECT_EQ(this->checked(), "100");
    this->page.of_reset();
    EXPECT_EQ(this->checked(), "111");
    // One signal for each of the two of_reset() calls; the clicks on the switches add none.
    EXPECT_EQ(resets, 2);
}

TYPED_TEST(SentenceSidePage, LeadsBackToTheLessonAndThenOnlyChangesItsOwnLook) {
    this->page.of_reset();
    this->click(this->page.p_1);
    // The window goes only after events have run, so the test waits. The checks below mean
    // something only once it is gone.
    ASSERT_TRUE(testing_support::wait_for([] { return global_window<TypeParam>() == nullptr; }));
    this->seen.clear();
    this->click(this->page.version_switch);
    // The switch still turns over on its own, from "111" to "110", though no window is there to
    // receive a script.
    EXPECT_EQ(this->checked(), "110");
    EXPECT_TRUE(this->seen.isEmpty());
}

TEST_F(FullRead, TheSidePageStartsAndStopsTheReading) {
    control_studytree_fullread page(nullptr);
    page.resize(300, 800);
    page.show();
    EXPECT_EQ(page.cb_6->button_text, "全文朗读");
    page.languagechanged();
    EXPECT_EQ(page.cb_3->button_text, "Stop reading");
    click(page.cb_6);
    EXPECT_TRUE(window->m_isplay);
    click(page.cb_3);
    EXPECT_FALSE(window->m_isplay);
    // Only the start script is tied to a place, the first. The reset is looked for anywhere, since
    // other scripts may come between.
    EXPECT_EQ(seen.mid(0, 1), QStringList{"StensAction('s1');"});
    EXPECT_TRUE(seen.contains("StensReset('s1');"));

    // Without the window the buttons do nothing.
    window->close();
    ASSERT_TRUE(testing_support::wait_for([] { return global_window<wf_fullread>() == nullptr; }));
    // Nothing is compared after these clicks: the test passes if they return without an error.
    click(page.cb_6);
    click(page.cb_3);
}

// The stepping rule of the side page: Next goes off on the last sentence,
// Previous on the first, and the other comes back on.
TEST_F(SentenceExercise, TheSidePageStepsAndKeepsNextAndPreviousToTheLessonsEnds) {
    struct Case {
        int sentences;
        std::vector<std::pair<char, std::pair<bool, bool>>> presses; // next, previous on after
    };
    // With three sentences, the second Next reaches the last one and turns Next off, and the
    // second Previous is back on the first and turns Previous off. With two sentences a single
    // press does each. In a lesson of one sentence neither press turns a button off, and Next
    // turns Previous on.
    const Case cases[] = {
        {3, {{'N', {true, true}}, {'N', {false, true}}, {'P', {true, true}}, {'P', {true, false}}}},
        {2, {{'N', {false, true}}, {'P', {true, false}}}},
        {1, {{'N', {true, true}}, {'P', {true, true}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentences);
        open_lesson(c.sentences);
        control_studytree_stens page(nullptr);
        page.resize(300, 900);
        page.show();
        page.of_reset();
        EXPECT_TRUE(page.uo_1->button_enabled);
        // of_reset() puts the page at the first sentence, so Previous starts off in each case,
        // even with one sentence.
        EXPECT_FALSE(page.uo_2->button_enabled);
        for (const auto& [press, after] : c.presses) {
            click(press == 'N' ? page.uo_1 : page.uo_2);
            EXPECT_EQ(page.uo_1->button_enabled, after.first) << press;
            EXPECT_EQ(page.uo_2->button_enabled, after.second) << press;
        }
        // Stepping may have played sounds already, so the count is taken just before the press and
        // Repeat must add exactly one.
        const qsizetype played = sounds.played().size();
        click(page.uo_3);
        EXPECT_EQ(sounds.played().size(), played + 1);
        click(page.p_1);
        // The next case opens its own lesson, so this window must be gone before the loop goes on.
        ASSERT_TRUE(testing_support::wait_for([] { return global_window<wf_stens>() == nullptr; }));
    }
}

TEST_F(SentenceExercise, TheSidePageStartsFromItsCaptionsAndDoesNothingWithoutTheWindow) {
    control_studytree_stens page(nullptr);
    page.resize(300, 900);
    page.show();
    EXPECT_EQ(page.uo_3->button_text, "复读");
    page.languagechanged();
    EXPECT_EQ(page.uo_3->button_text, "Repeat");
    EXPECT_EQ(page.uo_2->button_text, "Previous");
    page.of_reset();
    // No lesson was opened in this test. Next therefore leaves both buttons as of_reset() set them
    // and sends no script.
    click(page.uo_1);
    EXPECT_TRUE(page.uo_1->button_enabled);
    EXPECT_FALSE(page.uo_2->button_enabled);
    EXPECT_TRUE(seen.isEmpty());
}

// The side pages read their captions from the language section of their
// windows, where the check of literal lookups does not see them.
using SentenceSidePageTexts = DeliveredLanguageTest;

TEST_P(SentenceSidePageTexts, CaptionEverySwitchAndButton) {
    control_studytree_followread followread(nullptr);
    control_studytree_partact partact(nullptr);
    control_studytree_fullread fullread(nullptr);
    control_studytree_stens stens(nullptr);
    // The common base class lets one loop serve the four different page classes.
    for (control_studytree_reading* page : std::initializer_list<control_studytree_reading*>{
             &followread, &partact, &fullread, &stens}) {
        page->languagechanged();
        // Class and object name go into the failure message, since the loop itself does not tell
        // which control lacks its text.
        const QString where = QString::fromLatin1(page->metaObject()->className()) + u'.';
        // The controls are found by type, so a switch or button added to a page later is checked
        // without being named here.
        for (const control_checkbox* box : page->findChildren<control_checkbox*>())
            EXPECT_FALSE(box->m_text.isEmpty()) << (where + box->objectName()).toStdString();
        for (const control_button* button : page->findChildren<control_button*>())
            EXPECT_FALSE(button->button_text.isEmpty())
                << (where + button->objectName()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SentenceSidePageTexts, testing::Values("cn.ini", "en.ini"));

} // namespace
