/*
 * These tests drive a check box with real mouse events and with direct calls, and read the outcome
 * from the picture's file name, the label and the unit geometry. The fixture builds the box with a
 * preset text and backcolor and leaves the state at its default, true. Each expected sequence of
 * states starts from there.
 */
#include "client/controls/control_checkbox.h"
#include "client/controls/testing/skinned_test.h"

namespace {

class CheckBox : public SkinnedTest {
  protected:
    CheckBox() {
        box->set_unit_geometry({0, 0, 635, 80});
        box->show();
    }
    QString picture() const { return file_of(box->p_1->picturename()); }

    // Built before the constructor body runs, which already uses it.
    control_checkbox* box = new control_checkbox(&host, {.m_text = "拼音"}, 16777215);
};

TEST_F(CheckBox, AClickAnywhereTurnsTheStateOverBeforeTheHostRuns) {
    QList<bool> seen;
    QObject::connect(box, &control_checkbox::click, [&] { seen << box->m_checked; });
    // The centres of both children and a bare corner: each point has to reach the box itself.
    const QPoint places[] = {box->st_1->geometry().center(), box->p_1->geometry().center(),
                             QPoint(1, 1)};
    for (const QPoint& place : places)
        QTest::mouseClick(box, Qt::LeftButton, {}, place);
    // From true, three clicks give false, true, false, each read inside the host's slot.
    EXPECT_EQ(seen, (QList<bool>{false, true, false}));
    EXPECT_EQ(picture(), "check_false.bmp");
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(CheckBox, SetStateRaisesNoEvent) {
    int clicks = 0;
    QObject::connect(box, &control_checkbox::click, [&] { ++clicks; });
    box->setstate(false);
    EXPECT_EQ(picture(), "check_false.bmp");
    // With its picture file gone, the unchecked state must still be settable and left again.
    QFile::remove(folder.file("skin/check_false.bmp"));
    box->setstate(false);
    box->setstate(true);
    EXPECT_EQ(picture(), "check_true.bmp");
    EXPECT_EQ(clicks, 0);
}

TEST_F(CheckBox, PresetsAndTheLabel) {
    EXPECT_EQ(box->st_1->text(), "拼音");
    EXPECT_EQ(box->st_1->backcolor(), 16777215);
    control_checkbox plain(&host);
    EXPECT_TRUE(plain.m_checked);
    EXPECT_EQ(plain.st_1->text(), "none");
    box->settext("a label far longer than the label's width can show");
    EXPECT_EQ(box->st_1->unit_width(), 635 - 101);
    EXPECT_EQ(box->unit_width(), 635);
}

TEST_F(CheckBox, LayoutCentresLabelAndPicture) {
    // Height, label y, picture y: at 84 the label is at 42 - 30 = 12 and the picture at 42 - 36 =
    // 6.
    const std::tuple<int, int, int> cases[] = {
        {80, 10, 4}, {84, 12, 6}, {92, 16, 10}, {51, -4, -10}};
    for (const auto& [height, label_y, picture_y] : cases) {
        box->set_unit_size(713, height);
        EXPECT_EQ(box->st_1->unit_y(), label_y) << height;
        EXPECT_EQ(box->p_1->unit_y(), picture_y) << height;
        EXPECT_EQ(box->st_1->unit_width(), 713 - 101);
    }
}

} // namespace
