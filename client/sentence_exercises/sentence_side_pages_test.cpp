/*
 * Tests the side page that stands beside each sentence window and switches parts of its page on or
 * off. The typed fixture opens the window first, then shows the side page; clicks on the switches
 * reach the window as page calls, which the base fixture collects in seen. The same tests run for
 * each window type in the shared list.
 */
#include "client/sentence_exercises/testing/reading_window_test_support.h"
#include "client/sentence_exercises/testing/sentence_windows_test_support.h"

namespace {

// Each sentence window's side page, shown beside its window, which is open
// over a lesson of one sentence.
template <class W> class SentenceSidePage : public ReadingWindowTest {
  protected:
    SentenceSidePage() {
        write_lesson("你好\ts1.wav\n", {});
        window = open_reading<W>();
        page.resize(300, 900);
        page.show();
    }
    // A test may have closed the window already, so it is looked up afresh instead of closed
    // through the stored pointer.
    ~SentenceSidePage() override {
        if (W* open = global_window<W>())
            open->close();
    }

    QStringList captions() const {
        return {page.pinyin_switch->m_text, page.chinese_switch->m_text,
                page.version_switch->m_text};
    }
    QString checked() const {
        QString states;
        // One digit a switch in this order: 110 means that only the translation is off.
        for (const control_checkbox* box :
             {page.pinyin_switch, page.chinese_switch, page.version_switch})
            states += box->m_checked ? u'1' : u'0';
        return states;
    }

    typename sentence_window<W>::side_page page{nullptr};
    W* window = nullptr;
};
TYPED_TEST_SUITE(SentenceSidePage, SentenceWindows, SentenceWindowNames);

TYPED_TEST(SentenceSidePage, CaptionsItsSwitchesFromTheWindowsLanguageSection) {
    EXPECT_EQ(this->captions(), (QStringList{"拼音", "中文", "译文"}));
    this->page.languagechanged();
    EXPECT_EQ(this->captions(), (QStringList{"Pinyin", "Chinese", "Translation"}));
}

TYPED_TEST(SentenceSidePage, SwitchesThePageOfTheOpenWindowAndStartsAgainWithAllShown) {
    int resets = 0;
    QObject::connect(&this->page, &control_studytree_sidepage::reset, [&] { ++resets; });
    this->page.of_reset();
    this->seen.clear();
    this->click(this->page.pinyin_switch);
    this->click(this->page.pinyin_switch);
    this->click(this->page.chinese_switch);
    this->click(this->page.version_switch);
    EXPECT_EQ(this->seen, (QStringList{"StensShowState('PY',0);", "StensShowState('PY',1);",
                                       "StensShowState('ZW',0);", "StensShowState('WW',0);"}));
    // The pinyin switch was clicked twice and is on again; the other two were clicked once.
    EXPECT_EQ(this->checked(), "100");
    this->page.of_reset();
    EXPECT_EQ(this->checked(), "111");
    EXPECT_EQ(resets, 2);
}

TYPED_TEST(SentenceSidePage, LeadsBackToTheLessonAndThenOnlyChangesItsOwnLook) {
    this->page.of_reset();
    this->click(this->page.p_1);
    // The window goes away only later in the event loop; a click before that could still reach it.
    ASSERT_TRUE(testing_support::wait_for([] { return global_window<TypeParam>() == nullptr; }));
    this->seen.clear();
    this->click(this->page.version_switch);
    EXPECT_EQ(this->checked(), "110");
    EXPECT_TRUE(this->seen.isEmpty());
}

} // namespace
