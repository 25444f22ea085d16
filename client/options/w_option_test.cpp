/*
 * Opens the real options window over a fake speech library and a test settings file, then works it
 * by mouse and keyboard. The checks keep three places apart: what a control shows, what the global
 * holds, and what the settings store. Taking a choice and storing it happen at different moments,
 * so many tests look at more than one of them after the same click.
 */
#include "client/options/w_option.h"

#include "client/app/settings.h"
#include "client/options/testing/option_test_fixture.h"
#include "client/texttools/testing/fake_vocalith.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/recording_opener.h"
#include "platform/widgets/text_box.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

class OptionWindow : public OptionsTest {
  protected:
    // Gives the tests known starting values. The first library is unreadable, so the two voices
    // have the library numbers 2 and 3 at the indexes 0 and 1, and the chosen path differs from
    // the listed one in case.
    OptionWindow() {
        g_ch_length = 4;
        mouse_option = "trans";
        g_webhttpaddr = "http://service.example/";
        set_fake_voices(QString::fromUtf8("./broken.xssl\n"
                                          "./male.xssl\t男声\tMale\n"
                                          "./female.xssl\t女声\tFemale\n"),
                        "./MALE.xssl");
    }

    w_option* open_option() { return opened(window_open<w_option>()); }

    static QString stored(const char* key) { return getsysinivalue("OPTION", key); }
};

TEST_F(OptionWindow, TheLengthIsTakenAndStoredOnlyByApplyAndOk) {
    g_ch_length = 0;
    w_option* window = open_option();
    // The 0 is shown as it is, because nobody typed it; the correction waits for Apply.
    EXPECT_EQ(window->em_1->text(), "0");

    QTest::mouseClick(window->cb_4, Qt::LeftButton);
    EXPECT_EQ(window->em_1->text(), "1");
    EXPECT_EQ(g_ch_length, 1);
    EXPECT_EQ(stored("Ch_length"), "1");
    // Apply stores the action as well, though no radio button was clicked.
    EXPECT_EQ(stored("mouse_default"), "trans");
    EXPECT_TRUE(window->isVisible());

    // Set by code and then cancelled: 6 must reach neither the global nor the settings.
    window->em_1->setValue(6);
    QTest::mouseClick(window->cb_2, Qt::LeftButton);
    EXPECT_EQ(g_ch_length, 1);
    EXPECT_EQ(stored("Ch_length"), "1");
    EXPECT_TRUE(testing_support::wait_for(closed<w_option>));

    window = open_option();
    // The new window starts from g_ch_length, so the cancelled 6 is gone.
    EXPECT_EQ(window->em_1->text(), "1");
    window->em_1->setValue(7);
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    EXPECT_EQ(g_ch_length, 7);
    EXPECT_EQ(stored("Ch_length"), "7");
    EXPECT_TRUE(testing_support::wait_for(closed<w_option>));
}

TEST_F(OptionWindow, TheFieldHoldsOneDigitAndTheArrowsStayBetweenOneAndNine) {
    g_ch_length = 12;
    w_option* window = open_option();
    // 12 does not fit one digit and is cut to the nearest value that does.
    EXPECT_EQ(window->em_1->text(), "9");
    window->em_1->setFocus();
    QTest::keyClick(window->em_1, Qt::Key_Up);
    EXPECT_EQ(window->em_1->value(), 9);
    window->em_1->setValue(1);
    // The field's range would allow 0; the arrows must stop at 1 all the same.
    QTest::keyClick(window->em_1, Qt::Key_Down);
    EXPECT_EQ(window->em_1->value(), 1);
}

TEST_F(OptionWindow, ATypedZeroOrNoDigitBecomesOneWhenTheLearnerLeavesTheField) {
    w_option* window = open_option();
    window->em_1->setFocus();
    window->em_1->selectAll();
    QTest::keyClick(window->em_1, Qt::Key_0);
    // One digit moves the focus on.
    EXPECT_TRUE(testing_support::wait_for([&] { return !window->em_1->hasFocus(); }));
    // Losing the focus ended the editing, and that turned the typed 0 into 1.
    EXPECT_EQ(window->em_1->text(), "1");
    // The corrected length is still just in the field, as Apply was not pressed.
    EXPECT_EQ(g_ch_length, 4);

    window->em_1->setFocus();
    window->em_1->selectAll();
    QTest::keyClick(window->em_1, Qt::Key_Backspace);
    // An emptied field does not move the focus on by itself, since that takes one typed digit, so
    // the test moves it.
    window->cb_4->setFocus();
    EXPECT_EQ(window->em_1->text(), "1");

    window->em_1->setFocus();
    window->em_1->selectAll();
    QTest::keyClick(window->em_1, Qt::Key_5);
    EXPECT_TRUE(testing_support::wait_for([&] { return !window->em_1->hasFocus(); }));
    EXPECT_EQ(window->em_1->text(), "5");
}

TEST_F(OptionWindow, ASelectionActionIsTakenAtOnceAndStoredOnlyByApply) {
    // The number counts the buttons rb_1 to rb_6. The last two rows match no action, one by its
    // case and one by being empty, and fall back to the first button.
    const struct {
        const char* mouse_option;
        int checked; // 1 to 6
    } opening[] = {{"pinyin", 1}, {"trans", 2}, {"tobig5", 3}, {"analyse", 4},
                   {"none", 5},   {"sound", 6}, {"Sound", 1},  {"", 1}};
    for (const auto& row : opening) {
        SCOPED_TRACE(row.mouse_option);
        mouse_option = row.mouse_option;
        w_option* window = open_option();
        const QRadioButton* buttons[] = {window->rb_1, window->rb_2, window->rb_3,
                                         window->rb_4, window->rb_5, window->rb_6};
        EXPECT_TRUE(buttons[row.checked - 1]->isChecked());
        // Opening must not write the fallback into the global: "Sound" stays "Sound".
        EXPECT_EQ(mouse_option, row.mouse_option);
        // Deleted at once rather than closed, so that the next round opens a fresh window with its
        // own action.
        delete window;
    }

    // Stored as "Mouse_default" but read back as "mouse_default" below: the settings find a key
    // whatever its case.
    setsysinivalue("OPTION", "Mouse_default", "pinyin");
    w_option* window = open_option();
    // Aims near the left edge, at the round mark. With no caption loaded, the middle of the wide
    // button would not react.
    QTest::mouseClick(window->rb_4, Qt::LeftButton, {}, QPoint(5, window->rb_4->height() / 2));
    EXPECT_EQ(mouse_option, "analyse");
    QTest::mouseClick(window->cb_2, Qt::LeftButton);
    // Cancel neither takes back the action already in force nor stores it.
    EXPECT_EQ(mouse_option, "analyse");
    EXPECT_EQ(stored("mouse_default"), "pinyin");
    EXPECT_TRUE(testing_support::wait_for(closed<w_option>));

    mouse_option = "";
    window = open_option();
    QTest::mouseClick(window->cb_4, Qt::LeftButton);
    // The first button is shown checked, yet the empty action is stored unchanged.
    EXPECT_EQ(stored("mouse_default"), "");
}

TEST_F(OptionWindow, TheVoiceListLoadsAndTriesTheLibraryItsItemNames) {
    w_option* window = open_option();
    ASSERT_EQ(window->ddplb_1->count(), 2);
    EXPECT_EQ(window->ddplb_1->itemText(0), QString::fromUtf8("男声-Male"));
    EXPECT_EQ(window->ddplb_1->itemText(1), QString::fromUtf8("女声-Female"));
    EXPECT_FALSE(window->ddplb_1->itemIcon(0).isNull());
    EXPECT_EQ(window->ddplb_1->currentIndex(), 0);
    EXPECT_EQ(fake_voice_calls(), ""); // opening loads no library

    window->ddplb_1->setFocus();
    // The key picks the next item as a user would, which loads its library; setting the index by
    // code would not.
    QTest::keyClick(window->ddplb_1, Qt::Key_Down);
    QTest::mouseClick(window->cb_6, Qt::LeftButton);
    // Index 1 stands for library 3, the female one. Its loading has to come before the sample is
    // spoken.
    EXPECT_EQ(fake_voice_calls(),
              QString::fromUtf8("SetLib ./female.xssl\nNS_SpeakText 我们都来学中文！\n"));
    EXPECT_TRUE(window->mle_2->isReadOnly());
}

TEST_F(OptionWindow, WithoutVoicesTheListIsEmptyAndTestStillSpeaks) {
    set_fake_voices("", "");
    w_option* window = open_option();
    // An empty list leaves no selection, and the Test button does not depend on one.
    EXPECT_EQ(window->ddplb_1->count(), 0);
    EXPECT_EQ(window->ddplb_1->currentIndex(), -1);
    QTest::mouseClick(window->cb_6, Qt::LeftButton);
    EXPECT_EQ(fake_voice_calls(), QString::fromUtf8("NS_SpeakText 我们都来学中文！\n"));
}

TEST_F(OptionWindow, LinksOpenTheSmallToolsPageAndButtonsOpenTheTwoLists) {
    // The links need captions here, as a label without text offers nothing to click.
    folder.write("language/cn.ini", "[WOPTION]\nSHL_DIC=d\nSHL_WRITE=w\nSHL_SOUND=s\n"
                                    "SHL_MOVIE=m\nSHL_PINYIN=p\n");
    testing_support::RecordingOpener opener;
    w_option* window = open_option();
    // These four captions start at the left edge, so the click goes there; the caption of shl_3 is
    // centred and is clicked in the middle.
    for (QLabel* link : {window->shl_1, window->shl_2, window->shl_4, window->shl_5})
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    QTest::mouseClick(window->shl_3, Qt::LeftButton, {}, window->shl_3->rect().center());
    ASSERT_EQ(opener.opened().size(), 5);
    for (const QUrl& opened : opener.opened())
        EXPECT_EQ(opened.toString(), "http://service.example/web/SmallTools.aspx");

    QTest::mouseClick(window->cb_5, Qt::LeftButton);
    ASSERT_NE(global_window<w_languagelist>(), nullptr);
    // The language list belongs to the options window, while the dictionary settings stand on
    // their own.
    EXPECT_EQ(global_window<w_languagelist>()->parentWidget(), window);
    QTest::mouseClick(window->cb_3, Qt::LeftButton);
    ASSERT_NE(global_window<w_setdic>(), nullptr);
    EXPECT_EQ(global_window<w_setdic>()->parentWidget(), nullptr);
}

// The options window and the two lists it opens: a title bar with a close
// box only, at their designed size.
TEST_F(OptionWindow, TheThreeWindowsHaveOnlyACloseBoxAndKeepTheirSize) {
    w_option* window = open_option();
    QTest::mouseClick(window->cb_5, Qt::LeftButton);
    QTest::mouseClick(window->cb_3, Qt::LeftButton);
    const struct {
        QWidget* window;
        UnitRect designed;
    } windows[] = {{window, {0, 0, 2299, 2064}},
                   {global_window<w_languagelist>(), {0, 0, 1486, 1216}},
                   {global_window<w_setdic>(), {0, 0, 1550, 1056}}};
    for (const auto& [shown, designed] : windows) {
        ASSERT_NE(shown, nullptr);
        SCOPED_TRACE(shown->objectName().toStdString());
        const Qt::WindowFlags flags = shown->windowFlags();
        EXPECT_TRUE(flags.testFlags(Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Widths and heights are converted from units separately, each with its own direction.
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        const QSize size(units_to_pixels(designed.width, horizontal_units_to_pixels),
                         units_to_pixels(designed.height, vertical_units_to_pixels));
        EXPECT_EQ(shown->size(), size);
        EXPECT_EQ(shown->minimumSize(), size);
        EXPECT_EQ(shown->maximumSize(), size);
    }
}

TEST_F(OptionWindow, CaptionsComeFromTheLanguageFileAndFixedTextsStay) {
    // Leaves CB_OK out on purpose: a caption missing from the file must come out empty, as cb_1
    // shows below. The caption of cb_5 is read from the WLOGIN section.
    folder.write("language/cn.ini", "[WOPTION]\nWOPTION_Title=Settings\nRB_READ=Read aloud\n"
                                    "CB_APPLY=Apply\n[WLOGIN]\nstchangelanguage=Language\n");
    w_option* window = open_option();
    EXPECT_EQ(window->windowTitle(), "Settings");
    EXPECT_EQ(window->rb_6->text(), "Read aloud");
    EXPECT_EQ(window->cb_4->text(), "Apply");
    EXPECT_EQ(window->cb_5->text(), "Language");
    EXPECT_EQ(window->cb_1->text(), "");
    // Fixed in the constructor, so the language file has no say in it.
    EXPECT_EQ(window->cb_6->text(), "Test");
    EXPECT_EQ(window->cb_3->text(), "Set Default");
}

} // namespace
