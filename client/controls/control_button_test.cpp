/*
 * Drives the one-state and two-state grid buttons with simulated mouse events and reads the
 * results from their grids: the face file, the caption's place and the icon. Letter case in the
 * face names matters here, as it shows which path set the look: "up" comes from the button itself
 * or from a hand-over to another button, "Up" from clearing the hover. The two-state tests extend
 * the same fixture, so both kinds of button stand on one host and their separate hover records can
 * be compared.
 */
#include "client/controls/control_button.h"
#include "client/controls/control_button2state.h"
#include "client/controls/testing/skinned_test.h"

namespace {

// One button with its own presets and one with the defaults, placed apart so that the pointer can
// be over either or neither.
class GridButtons : public SkinnedTest {
  protected:
    GridButtons() {
        login = new control_button(&host, {.button_facehadle = "loginbut",
                                           .button_text = "Language",
                                           .mouse_downx = 16,
                                           .mouse_downy = 16,
                                           .mouse_upx = 10,
                                           .mouse_upy = 12});
        login->set_unit_geometry({0, 0, 649, 88});
        other = new control_button(&host);
        other->set_unit_geometry({0, 200, 384, 100});
        login->show();
        other->show();
    }
    // Reduces the grid's picture path to its file name, so the checks do not depend on the scratch
    // folder.
    static QString face(const control_button* b) { return file_of(b->dw_but()->p_1().filename); }

    control_button* login;
    control_button* other;
};

TEST_F(GridButtons, LooksFollowTheMouseAndTheCaptionShiftsWhenDown) {
    const dw_button* grid = login->dw_but();
    EXPECT_EQ(face(login), "loginbut_up.bmp");
    EXPECT_EQ(grid->txt_value(1), "Language");
    // The width of 649 less the up offset of 10 and a further 20 gives 619.
    EXPECT_EQ(grid->txt().width, 649 - 10 - 20);
    QTest::mouseMove(login, login->rect().center());
    EXPECT_EQ(face(login), "loginbut_move.bmp");
    QTest::mousePress(login, Qt::LeftButton, {}, login->rect().center());
    EXPECT_EQ(face(login), "loginbut_down.bmp");
    EXPECT_EQ(QPoint(grid->txt().x, grid->txt().y), QPoint(16, 16));
    // The caption has moved to 16, but its width is still reckoned from the up offset of 10.
    EXPECT_EQ(grid->txt().width, 649 - 10 - 20);
    QTest::mouseRelease(login, Qt::LeftButton, {}, login->rect().center());
    EXPECT_EQ(face(login), "loginbut_up.bmp");
    EXPECT_EQ(QPoint(grid->txt().x, grid->txt().y), QPoint(10, 12));
    // The button keeps the record, so moving on it does not bring the hover back.
    QTest::mouseMove(login, login->rect().center() + QPoint(2, 0));
    EXPECT_EQ(face(login), "loginbut_up.bmp");
    EXPECT_EQ(mg_conbut_focusmove, login);
}

TEST_F(GridButtons, OnlyOneButtonHovers) {
    QTest::mouseMove(login, login->rect().center());
    // Taking the hover over puts the former holder back up.
    QTest::mouseMove(other, other->rect().center());
    EXPECT_EQ(face(login), "loginbut_up.bmp");
    EXPECT_EQ(face(other), "jsbybut_move.bmp");
    // Over the bare host no button takes the hover, so the record is cleared, which the capital in
    // the next face name confirms.
    QTest::mouseMove(&host, QPoint(390, 290));
    EXPECT_EQ(face(other), "jsbybut_Up.bmp");
    EXPECT_TRUE(mg_conbut_focusmove.isNull());
}

TEST_F(GridButtons, AReleaseOverTheButtonIsAClickWhereverThePressBegan) {
    QStringList seen;
    // Notes the face while the signal is being handled, to show that the release handling came
    // first.
    QObject::connect(login, &control_button::mouseup, [&] { seen << face(login); });
    // The centre of login in the coordinates of other, since the events below are sent to other,
    // where the press begins.
    const QPoint over_login = other->mapFromGlobal(login->mapToGlobal(login->rect().center()));
    QTest::mouseMove(other, other->rect().center());
    QTest::mousePress(other, Qt::LeftButton, {}, other->rect().center());
    EXPECT_EQ(face(other), "jsbybut_down.bmp");
    // The pressed button, left for another, goes back to up.
    QTest::mouseMove(other, over_login);
    EXPECT_EQ(face(other), "jsbybut_up.bmp");
    EXPECT_EQ(face(login), "loginbut_move.bmp");
    QTest::mouseRelease(other, Qt::LeftButton, {}, over_login);
    // A single entry: the release counted for login, under the pointer, although the press was on
    // other.
    EXPECT_EQ(seen, QStringList{"loginbut_up.bmp"});
}

TEST_F(GridButtons, DisabledShowsAbateAndTakesNoMouse) {
    int clicks = 0;
    QObject::connect(login, &control_button::mouseup, [&] { ++clicks; });
    // Gives login the hover first, so that disabling it has a record to drop.
    QTest::mouseMove(login, login->rect().center());
    EXPECT_EQ(login->setenabled(false), 1);
    EXPECT_TRUE(mg_conbut_focusmove.isNull());
    EXPECT_EQ(face(login), "loginbut_abate.bmp");
    // "abate" uses the caption's up place.
    EXPECT_EQ(QPoint(login->dw_but()->txt().x, login->dw_but()->txt().y), QPoint(10, 12));
    // Sent to the host at the middle of login, where a click would land with the button disabled.
    QTest::mouseClick(&host, Qt::LeftButton, {}, login->geometry().center());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(face(login), "loginbut_abate.bmp");

    // Disabling another button leaves the record alone.
    QTest::mouseMove(other, other->rect().center());
    login->setenabled(true);
    EXPECT_EQ(face(login), "loginbut_up.bmp");
    login->setenabled(false);
    // Dropping clears the record only when it names the button being disabled, and here it names
    // other.
    EXPECT_EQ(mg_conbut_focusmove, other);

    // The preset alone must be enough, as constructor() ends by applying it through setenabled.
    control_button preset_off(&host, {.button_enabled = false});
    EXPECT_EQ(face(&preset_off), "jsbybut_abate.bmp");
    EXPECT_FALSE(preset_off.isEnabled());
}

TEST_F(GridButtons, StateWordsIgnoreCaseAndFaceFilesAreFoundSo) {
    login->setstate("DOWN");
    EXPECT_EQ(face(login), "loginbut_DOWN.bmp");
    // Samples the drawn grid near its top edge to see that the face spelled with DOWN was really
    // loaded.
    const QImage shown = login->dw_but()->grab().toImage();
    EXPECT_NE(shown.pixelColor(shown.width() / 2, 2), QColor(Qt::black));
    // An unknown word leaves the last face in place.
    login->setstate("sideways");
    EXPECT_EQ(face(login), "loginbut_DOWN.bmp");

    // With ismovefocus off, "move" is answered with the up face.
    control_button still(&host, {.ismovefocus = false});
    still.setstate("move");
    EXPECT_EQ(face(&still), "jsbybut_up.bmp");
}

TEST_F(GridButtons, TextBeforeTheRowExistsIsOnlyKept) {
    // A grid on its own has no row yet; the button inserts one during construction.
    dw_button grid(nullptr);
    EXPECT_EQ(grid.rowcount(), 0);
    grid.set_txt(1, "lost");
    EXPECT_EQ(grid.txt_value(1), QString());
    // With the row there, the text is both kept in the button and passed to the grid.
    login->settext("Sprache");
    EXPECT_EQ(login->button_text, "Sprache");
    EXPECT_EQ(login->dw_but()->txt_value(1), "Sprache");
}

// Adds a two-state button that starts with button_state false, against the default of true, so its
// first faces come from set 1.
class TwoStateButtons : public GridButtons {
  protected:
    TwoStateButtons() {
        group = new control_button2state(
            &host,
            {.button_facehadle = "but2state",
             .button_text = "内容显示",
             .mouse_downx = 16,
             .mouse_downy = 24,
             .mouse_upx = 10,
             .mouse_upy = 20},
            {.button_icofile = "stdy_toolsico2.gif", .button_state = false});
        group->set_unit_geometry({0, 500, 709, 104});
        group->show();
    }
    control_button2state* group;
};

TEST_F(TwoStateButtons, TheSetTurnsOverBeforeTheHostRuns) {
    EXPECT_EQ(face(group), "but2state1_up.bmp");
    EXPECT_EQ(file_of(group->dw_but()->p_2().filename), "stdy_toolsico2.gif");
    // The default colour of three parts of 244 as one number: 244 + 244 * 256 + 244 * 65536 =
    // 16053492.
    EXPECT_EQ(group->dw_but()->txt().color, 16053492);
    QList<bool> seen;
    // Within the handler the state and the face must already agree, as both change before the
    // signal is sent.
    QObject::connect(group, &control_button2state::mouseup, [&] {
        seen << group->button_state;
        EXPECT_EQ(face(group), group->button_state ? "but2state2_up.bmp" : "but2state1_up.bmp");
    });
    QTest::mouseClick(group, Qt::LeftButton, {}, group->rect().center());
    QTest::mouseClick(group, Qt::LeftButton, {}, group->rect().center());
    // Starting from false, two clicks give true and then false again.
    EXPECT_EQ(seen, (QList<bool>{true, false}));

    group->setenabled(false);
    EXPECT_EQ(face(group), "but2state1_abate.bmp");
    group->setenabled(true);
    // Disabling and enabling change the look but not the chosen set.
    EXPECT_FALSE(group->button_state);
}

TEST_F(TwoStateButtons, HoverRecordsOfTheTwoClassesAreIndependent) {
    QTest::mouseMove(login, login->rect().center());
    // Taking the hover here does not put login back up, as it is held in another record.
    QTest::mouseMove(group, group->rect().center());
    EXPECT_EQ(face(login), "loginbut_move.bmp");
    EXPECT_EQ(face(group), "but2state1_move.bmp");
    EXPECT_EQ(mg_conbut_focusmove, login);
    EXPECT_EQ(mg_conbut2state_focusmove, group);
    // Clearing this record sets only group back; login keeps its hover face.
    con_clear_button2state_movefocus();
    EXPECT_EQ(face(group), "but2state1_Up.bmp");
    EXPECT_EQ(face(login), "loginbut_move.bmp");
}

TEST_F(TwoStateButtons, AnEmptyIconNameShowsNoIcon) {
    control_button2state plain(&host, {}, {.button_icofile = ""});
    // The empty name leaves just the folder's path, which names no picture.
    EXPECT_EQ(plain.dw_but()->p_2().filename, folder.file("skin/"));
    // The default button_state is true, hence a face from set 2.
    EXPECT_EQ(face(&plain), "jsbybut2_up.bmp");
}

} // namespace
