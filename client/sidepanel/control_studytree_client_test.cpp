/*
 * Checks the study page as a user meets it: the places of its five groups as they open and close,
 * the captions in each language, and the calls its buttons and switches make. The page is built
 * inside a host widget and its clicks land in a recorder instead of a study window, so a test
 * compares lists of recorded strings. Group animations are stepped by hand through their timers. A
 * last, parameterized test measures the captions against the delivered language files.
 */
#include "client/app/globals.h"
#include "client/app/testing/language_test_fixture.h"
#include "client/app/workpaths.h"
#include "client/sidepanel/control_studytree_client.h"
#include "client/sidepanel/testing/studytree_test_support.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/units.h"

#include <QFontMetricsF>
#include <vector>

namespace {

// Each test gets a new page with the groups in their starting state; the host and the recorder
// come from the base fixture.
class StudyPage : public StudyPanelTest {
  protected:
    StudyPage() { page->show(); }

    // Each group's y and height, from the top of the chain.
    std::vector<std::pair<int, int>> chain() const {
        // Unit figures are used here, not pixels, so the expected numbers can be compared with the
        // design places directly.
        std::vector<std::pair<int, int>> places;
        for (const control_studytree_tool* group : groups())
            places.emplace_back(group->unit_y(), group->unit_height());
        return places;
    }
    // In the order of the chain from top to bottom, which is neither the order of the names nor
    // that of creation. The expected lists below depend on it.
    std::vector<control_studytree_tool*> groups() const {
        return {page->uo_1, page->uo_4, page->uo_2, page->uo_3, page->uo_5};
    }

    // Clicks the group's title button and then steps its animation to the end, so the places can
    // be read at once. The limit of 50 steps makes an animation that does not finish fail the
    // comparison instead of hanging the test.
    static void toggle(control_studytree_tool* group) {
        QTest::mouseClick(group->uo_1, Qt::LeftButton);
        for (int step = 0; group->timing_1->running() && step < 50; ++step)
            group->timing_1->tick();
    }

    // Owned by the host through Qt's parent link, so it needs no delete.
    control_studytree_client* page = new control_studytree_client(&host);
};

using Chain = std::vector<std::pair<int, int>>;

TEST_F(StudyPage, StartsWithTestingAndSmallToolsCollapsedAndTheDesignGaps) {
    // A collapsed group is 90 high and the design gaps of 8, 4, 8 and 4 stay. So the second group
    // ends at 636 + 90 = 726, the third begins at 730 and ends at 1318, the fourth begins at 1326
    // and the last at 1416 + 4 = 1420.
    EXPECT_EQ(chain(), (Chain{{0, 628}, {636, 90}, {730, 588}, {1326, 90}, {1420, 600}}));
    for (const control_studytree_tool* group : groups())
        EXPECT_EQ(group->unit_width(), 741);
}

TEST_F(StudyPage, OpeningAGroupMovesOnlyTheGroupsBelowIt) {
    // Opening adds 296 - 90 = 206 to the group's height, and each group below moves down by the
    // same 206, as from 730 to 936.
    toggle(page->uo_4);
    EXPECT_EQ(chain(), (Chain{{0, 628}, {636, 296}, {936, 588}, {1532, 90}, {1626, 600}}));
    // Closing it again must give exactly the starting places, so no rounding or drift builds up
    // over repeated clicks.
    toggle(page->uo_4);
    EXPECT_EQ(chain(), (Chain{{0, 628}, {636, 90}, {730, 588}, {1326, 90}, {1420, 600}}));
    // The top group shrinks from 628 to 90, so the other four all move up by 538, the collapsed
    // ones included.
    toggle(page->uo_1);
    EXPECT_EQ(chain(), (Chain{{0, 90}, {98, 90}, {192, 588}, {788, 90}, {882, 600}}));
    // Nothing hangs below the last group, so only its own height changes.
    toggle(page->uo_5);
    EXPECT_EQ(chain(), (Chain{{0, 90}, {98, 90}, {192, 588}, {788, 90}, {882, 90}}));
}

TEST_F(StudyPage, ALanguageChangeReachesEveryGroupOpenOrCollapsed) {
    g_curlanguageinifille = "test.ini";
    QFile language(getworkpath("language") + "test.ini");
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    // No text for the syntax button, which then shows none.
    language.write("[WSTUDY]\nmcbfunction=Modes\ncbFullread=Full read\nmcbtesting=Tests\n"
                   "mcbcontent=Content\nckbig5=Traditional\nmcbtools=Tools\n"
                   "cbOnlineChat=Talk\nmcbdic=Search\n");
    // Closing writes the buffered text out before the page reads the file.
    language.close();
    page->languagechanged();
    QStringList titles;
    for (const control_studytree_tool* group : groups())
        titles << group->uo_1->button_text;
    EXPECT_EQ(titles, (QStringList{"Modes", "Tests", "Content", "Tools", "Search"}));
    EXPECT_EQ(page->uo_1->uo_2->button_text, "Full read");
    EXPECT_EQ(page->uo_1->uo_6->button_text, "");
    EXPECT_EQ(page->uo_2->uo_7->st_1->text(), "Traditional");
    EXPECT_EQ(page->uo_3->uo_5->button_text, "Talk");
}

TEST_F(StudyPage, EachButtonAsksTheStudyWindowForItsAction) {
    // Both groups start collapsed, and the buttons of a collapsed group take no clicks.
    toggle(page->uo_4);
    toggle(page->uo_3);
    const struct {
        control_button* button;
        const char* call;
    } rows[] = {
        {page->uo_1->uo_2, "action_functions fullread"},
        {page->uo_1->uo_3, "action_functions followread"},
        {page->uo_1->uo_4, "action_functions partact"},
        {page->uo_1->uo_5, "action_functions stens"},
        {page->uo_1->uo_6, "action_functions syntax"},
        {page->uo_4->uo_3, "action_functions nwordgame"},
        {page->uo_4->uo_2, "action_functions exercise"},
        {page->uo_3->uo_2, "open w_write"},
        {page->uo_3->uo_4, "open wf_syntaxlibrary"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        // Cleared for each row, so that a call left over from an earlier button can't satisfy this
        // one.
        recorded.calls.clear();
        // Two clicks must give two calls: a button neither latches nor drops a repeated request.
        QTest::mouseClick(row.button, Qt::LeftButton);
        QTest::mouseClick(row.button, Qt::LeftButton);
        EXPECT_EQ(recorded.calls, QStringList({row.call, row.call}));
    }
    // The online talk button is never shown, but asks for the talk all the same.
    EXPECT_TRUE(page->uo_3->uo_5->isHidden());
    recorded.calls.clear();
    // The signal is emitted directly because a hidden button can't be clicked.
    emit page->uo_3->uo_5->mouseup();
    EXPECT_EQ(recorded.calls, QStringList{"of_open_onlinechat"});
}

TEST_F(StudyPage, ADisabledOrCollapsedButtonAsksForNothing) {
    // As the study window leaves a lesson without syntax patterns or exercises.
    page->uo_1->uo_6->setenabled(false);
    // The group is opened so that its button stays silent for being disabled, not for being out of
    // sight. The small tools group stays collapsed for the opposite case, an enabled button that
    // can't be reached.
    toggle(page->uo_4);
    page->uo_4->uo_2->setenabled(false);
    QTest::mouseClick(page->uo_1->uo_6, Qt::LeftButton);
    QTest::mouseClick(page->uo_4->uo_2, Qt::LeftButton);
    QTest::mouseClick(page->uo_3->uo_2, Qt::LeftButton);
    EXPECT_TRUE(recorded.calls.isEmpty());
    // The enabled neighbour still answers, which proves that the group was open and the recorder
    // working.
    QTest::mouseClick(page->uo_4->uo_3, Qt::LeftButton);
    EXPECT_EQ(recorded.calls, QStringList{"action_functions nwordgame"});
}

TEST_F(StudyPage, TheBackgroundsPutHoveredButtonsBack) {
    control_studytree_tool_a* modes = page->uo_1;
    // A point near the group's left edge, level with the button but beside it, so the move reaches
    // the group itself.
    const QPoint group_background(4, modes->uo_2->y() + 4);
    // The two kinds of button record their hover separately, so moving onto the second kind leaves
    // the first still marked.
    QTest::mouseMove(modes->uo_2, modes->uo_2->rect().center());
    QTest::mouseMove(page->uo_2->uo_1, page->uo_2->uo_1->rect().center());
    EXPECT_EQ(mg_conbut_focusmove, modes->uo_2);
    EXPECT_EQ(mg_conbut2state_focusmove, page->uo_2->uo_1);
    QTest::mouseMove(modes, group_background);
    EXPECT_TRUE(mg_conbut_focusmove.isNull());
    EXPECT_TRUE(mg_conbut2state_focusmove.isNull());
    // The page's own background puts back only the grid-drawn buttons.
    QTest::mouseMove(modes->uo_2, modes->uo_2->rect().center());
    QTest::mouseMove(page->uo_2->uo_1, page->uo_2->uo_1->rect().center());
    // One pixel above the second group lies in the gap between it and the first, which ends 8
    // units higher, so the page and not a group gets the move.
    QTest::mouseMove(page, QPoint(100, page->uo_4->y() - 1));
    EXPECT_TRUE(mg_conbut_focusmove.isNull());
    EXPECT_EQ(mg_conbut2state_focusmove, page->uo_2->uo_1);
}

TEST_F(StudyPage, EachSwitchSendsTheStateItShowsAfterTheClick) {
    control_studytree_tool_b* content = page->uo_2;
    for (const control_checkbox* box :
         {content->uo_2, content->uo_4, content->uo_5, content->uo_6, content->uo_7}) {
        // The switches must start unchecked, because the states expected below are counted from
        // there.
        EXPECT_FALSE(box->m_checked);
        EXPECT_EQ(box->backcolor(), content->backcolor());
    }
    // The state sent is the one after the click: true for the first click, false for the second.
    QTest::mouseClick(content->uo_4, Qt::LeftButton);
    EXPECT_TRUE(content->uo_4->m_checked);
    QTest::mouseClick(content->uo_4, Qt::LeftButton);
    const std::pair<control_checkbox*, const char*> others[] = {{content->uo_5, "hidechinese"},
                                                                {content->uo_6, "hideversion"},
                                                                {content->uo_7, "jianfanhuhuan"}};
    for (const auto& [box, content_type] : others)
        QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(recorded.calls,
              (QStringList{"setcontentstate hidepinyin true", "setcontentstate hidepinyin false",
                           "setcontentstate hidechinese true", "setcontentstate hideversion true",
                           "setcontentstate jianfanhuhuan true"}));
}

TEST_F(StudyPage, TheSwitchesAsTheStudyWindowSetsThemForALessonVersion) {
    control_studytree_tool_b* content = page->uo_2;
    // Version "0001": simplified/traditional greyed and off for good.
    content->uo_7->st_1->set_textcolor(rgb_color(200, 200, 200));
    content->uo_7->setEnabled(false);
    // A disabled switch must keep its state under a click, not just look grey.
    QTest::mouseClick(content->uo_7, Qt::LeftButton);
    EXPECT_FALSE(content->uo_7->m_checked);
    // Any other version: new words checked without a word to the page, so the
    // first click takes the mark away.
    content->uo_2->setstate(true);
    // Setting the state from code sends nothing; only a click does. Otherwise preparing a lesson
    // would already change its page.
    EXPECT_TRUE(recorded.calls.isEmpty());
    QTest::mouseClick(content->uo_2, Qt::LeftButton);
    EXPECT_EQ(recorded.calls, QStringList{"setcontentstate newword false"});
}

// The page's buttons in each delivered interface language: every caption,
// centred in its place, keeps a margin from both edges of its button.
using StudyPageTexts = DeliveredLanguageTest;

TEST_P(StudyPageTexts, EveryCaptionKeepsAMarginInsideItsButton) {
    constexpr double margin = 6; // pixels
    // Declared before the page, so it is destroyed after it.
    RecordedStudyCalls recorded;
    control_studytree_client page(nullptr);
    page.languagechanged();
    const QList<control_button*> buttons = page.findChildren<control_button*>();
    // Without this, a page with no buttons would pass the loop below unchecked.
    ASSERT_FALSE(buttons.isEmpty());
    for (const control_button* button : buttons) {
        SCOPED_TRACE((button->parent()->objectName() + u'.' + button->objectName() + u' ' +
                      button->button_text)
                         .toStdString());
        EXPECT_FALSE(button->button_text.isEmpty());
        const dw_button::column& caption = button->dw_but()->txt();
        // The caption's middle is worked out from its two edges in pixels. For a button 120 pixels
        // wide with the middle at 60, a text 108 wide has a half of 54 and leaves exactly 6 on
        // each side, which still passes.
        const double centre =
            (units_to_pixels(caption.x, horizontal_units_to_pixels) +
             units_to_pixels(caption.x + caption.width, horizontal_units_to_pixels)) /
            2.0;
        const double half =
            QFontMetricsF(button->dw_but()->font()).horizontalAdvance(button->button_text) / 2;
        EXPECT_GE(centre - half, margin);
        EXPECT_LE(centre + half, button->width() - margin);
    }
}

// Runs the test once for each file, so a caption too long in one language is reported under that
// language.
INSTANTIATE_TEST_SUITE_P(BothLanguages, StudyPageTexts, testing::Values("cn.ini", "en.ini"));

} // namespace
