/*
 * Two button classes are tested through the picture file they show after real mouse events. The
 * first fixture covers hover, press and release of `control_picbutton`, the second the selection
 * among `control_picdownbutton` tabs. Both classes keep a record shared by all their buttons, so
 * many checks look at two things: the picture of each button and whom the record names.
 */
#include "client/controls/control_picbutton.h"
#include "client/controls/control_picdownbutton.h"
#include "client/controls/testing/skinned_test.h"

namespace {

class PictureButtons : public SkinnedTest {
  protected:
    // Original size is turned off after the geometry is set, so the buttons keep 87x72 whatever
    // their pictures measure.
    control_picbutton* button(const QString& name, int x, bool ismovefocus = true) {
        auto* b = new control_picbutton(
            &host, {.m_buttonpic = name, .m_picfileex = ".bmp", .m_ismovefocus = ismovefocus});
        b->set_unit_geometry({x, 44, 87, 72});
        b->set_originalsize(false);
        b->show();
        return b;
    }
    QString shown(const control_picbutton* b) { return file_of(b->picturename()); }

    control_picbutton* close = button("stdyclose", 400);
    // 400 + 87 = 487, so the two buttons touch and the mouse can pass between them without
    // crossing the host.
    control_picbutton* min = button("stdymin", 487);
};

TEST_F(PictureButtons, HoverPassesStraightFromOneButtonToTheNext) {
    EXPECT_EQ(shown(close), "stdyclose_Up.bmp");
    QTest::mouseMove(close, close->rect().center());
    EXPECT_EQ(shown(close), "stdyclose_Move.bmp");
    EXPECT_EQ(mg_conpbt_focusmove, close);

    // No move over the host comes between, so taking the hover must itself reset `close`.
    QTest::mouseMove(min, min->rect().center());
    EXPECT_EQ(shown(close), "stdyclose_Up.bmp");
    EXPECT_EQ(shown(min), "stdymin_Move.bmp");
    EXPECT_EQ(mg_conpbt_focusmove, min);

    QTest::mouseMove(&host, QPoint(300, 250));
    EXPECT_EQ(shown(min), "stdymin_Up.bmp");
    EXPECT_TRUE(mg_conpbt_focusmove.isNull());
    // Clearing an empty record must change nothing.
    con_clear_picbutton_movefocus();
    EXPECT_EQ(shown(min), "stdymin_Up.bmp");
}

TEST_F(PictureButtons, PressAndReleaseShowDownThenMoveAndClick) {
    int clicks = 0;
    QObject::connect(close, &control_picbutton::clicked, [&] { ++clicks; });
    QTest::mouseMove(close, close->rect().center());
    QTest::mousePress(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_EQ(shown(close), "stdyclose_Down.bmp");
    // Moving over the pressed button keeps its down picture.
    QTest::mouseMove(close, close->rect().center() + QPoint(1, 0));
    EXPECT_EQ(shown(close), "stdyclose_Down.bmp");
    QTest::mouseRelease(close, Qt::LeftButton, {}, close->rect().center());
    EXPECT_EQ(shown(close), "stdyclose_Move.bmp");
    EXPECT_EQ(clicks, 1);
    // Press and release leave the record alone; `close` still has the hover from the first move.
    EXPECT_EQ(mg_conpbt_focusmove, close);
}

TEST_F(PictureButtons, WithoutMoveFocusTheButtonKeepsUpButTakesTheRecord) {
    control_picbutton* play = button("pbtfdplay", 600, false);
    QTest::mouseMove(play, play->rect().center());
    EXPECT_EQ(shown(play), "pbtfdplay_Up.bmp");
    // The record is taken even though no move picture is shown, so a button hovered before would
    // still be reset.
    EXPECT_EQ(mg_conpbt_focusmove, play);
    QTest::mouseClick(play, Qt::LeftButton, {}, play->rect().center());
    EXPECT_EQ(shown(play), "pbtfdplay_Up.bmp");
}

TEST_F(PictureButtons, AReleaseAfterAPressElsewhereShowsTheMovePicture) {
    QTest::mousePress(&host, Qt::LeftButton, {}, QPoint(300, 250));
    // Both events go to the host, the release at the centre of `close` in host coordinates. The
    // button gets a release with no press before it.
    QTest::mouseRelease(&host, Qt::LeftButton, {}, close->geometry().center());
    EXPECT_EQ(shown(close), "stdyclose_Move.bmp");
}

TEST_F(PictureButtons, StatesAreExactWordsAndInterfaceChangedShowsTheLastAgain) {
    close->setbuttonstate("Down");
    // Empties the picture name behind the button's back, so the next check passes only if
    // `interfacechanged` sets it again from `m_curstate`.
    close->set_picturename(QString());
    EXPECT_EQ(close->interfacechanged(), 1);
    EXPECT_EQ(shown(close), "stdyclose_Down.bmp");

    // Lower case is not a known state: the call still returns 1 and stores the word, but the down
    // picture remains.
    EXPECT_EQ(close->setbuttonstate("up"), 1);
    EXPECT_EQ(close->m_curstate, "up");
    EXPECT_EQ(shown(close), "stdyclose_Down.bmp");
    // Showing the stored "up" again matches nothing either, so the picture is unchanged.
    close->interfacechanged();
    EXPECT_EQ(shown(close), "stdyclose_Down.bmp");
}

TEST_F(PictureButtons, DefaultsNameJpgPictures) {
    // Only the picture name is preset, so the extension stays at its default.
    control_picbutton back(&host, {.m_buttonpic = "pbtback"});
    EXPECT_EQ(shown(&back), "pbtback_Up.jpg");
    EXPECT_FALSE(back.grab().toImage().isNull());
}

TEST_F(PictureButtons, ADestroyedRecordedButtonReadsAsNone) {
    QTest::mouseMove(close, close->rect().center());
    // The record is a `QPointer`, which turns null when its button is deleted. Clearing it and
    // taking the hover anew must both work after that.
    delete close;
    EXPECT_TRUE(mg_conpbt_focusmove.isNull());
    con_clear_picbutton_movefocus();
    QTest::mouseMove(min, min->rect().center());
    EXPECT_EQ(mg_conpbt_focusmove, min);
}

class Tabs : public SkinnedTest {
  protected:
    // The record is static and outlives each test, so it is emptied to start with no tab selected.
    // The tabs themselves are built before this body runs.
    Tabs() { control_picdownbutton::mg_condownpbt_focusmove = nullptr; }
    control_picdownbutton* tab(const QString& name, int x) {
        auto* t = new control_picdownbutton(&host, {.m_pichandle = name});
        t->set_unit_geometry({x, 400, 187, 144});
        t->show();
        return t;
    }
    QString shown(const control_picdownbutton* t) { return file_of(t->picturename()); }

    control_picdownbutton* a = tab("mtabbdzy", 0);
    // Starts at 174 while `a` reaches to 187, so the tabs overlap by 13 units. The centres used
    // for clicks lie outside the overlap.
    control_picdownbutton* b = tab("mtabgjx", 174);
};

TEST_F(Tabs, PressShowsDownAndReleaseSelects) {
    int switches = 0;
    QObject::connect(a, &control_picdownbutton::mouseup, [&] {
        ++switches;
        // By the time the host hears of the release, the record must already name the new tab.
        EXPECT_EQ(control_picdownbutton::mg_condownpbt_focusmove, a);
    });
    EXPECT_EQ(shown(a), "mtabbdzy_up.bmp");
    QTest::mousePress(a, Qt::LeftButton, {}, a->rect().center());
    EXPECT_EQ(shown(a), "mtabbdzy_down.bmp");
    QTest::mouseRelease(a, Qt::LeftButton, {}, a->rect().center());
    EXPECT_EQ(shown(a), "mtabbdzy_action.bmp");

    // Pressing the selected tab changes nothing; the host still switches.
    QTest::mouseClick(a, Qt::LeftButton, {}, a->rect().center());
    EXPECT_EQ(shown(a), "mtabbdzy_action.bmp");
    EXPECT_EQ(switches, 2);

    // Selecting `b` must also put the earlier tab back to its up picture.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    EXPECT_EQ(shown(a), "mtabbdzy_up.bmp");
    EXPECT_EQ(shown(b), "mtabgjx_action.bmp");
}

TEST_F(Tabs, SetStateOnTheSelectedTab) {
    // Unlike the picture button's states, these words are matched without regard to case.
    EXPECT_EQ(a->setstate("ACTION"), 1);
    EXPECT_EQ(shown(a), "mtabbdzy_action.bmp");
    EXPECT_EQ(a->setstate("action"), 1);
    // The selected tab refuses "down" with 0 and keeps its picture.
    EXPECT_EQ(a->setstate("down"), 0);
    EXPECT_EQ(shown(a), "mtabbdzy_action.bmp");
    // An unknown word returns 1 but changes no picture.
    EXPECT_EQ(a->setstate("other"), 1);
    EXPECT_EQ(shown(a), "mtabbdzy_action.bmp");

    // "up" shows the up picture but the tab stays selected.
    EXPECT_EQ(a->setstate("up"), 1);
    EXPECT_EQ(shown(a), "mtabbdzy_up.bmp");
    EXPECT_EQ(control_picdownbutton::mg_condownpbt_focusmove, a);
    // The refusal follows the record, not the picture: the tab shows "up" but is still the
    // selected one.
    EXPECT_EQ(a->setstate("down"), 0);
    EXPECT_EQ(shown(a), "mtabbdzy_up.bmp");
}

} // namespace
