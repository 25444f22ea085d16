/*
 * Checks what the window shows for various list files and how the lesson panel opens it. The first
 * tests call setcurmaterial() on windows that are never shown, the colour test renders the labels
 * of a shown one, and the last goes through the panel, which finds the file and creates the
 * windows itself. The current user's id, set by the fixture, ties the files under users/learner to
 * both routes.
 */
#include "client/app/testing/app_test_fixture.h"
#include "client/library/control_locallessons.h"
#include "client/library/w_materialinfo.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/text_box.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

class MaterialInfo : public AppFolderTest {
  protected:
    MaterialInfo() { g_currentuser.mid = "learner"; }

    // item() is null for a cell that was never set, so this relies on both columns being filled in
    // each row.
    QStringList column(int number) const {
        QStringList values;
        for (int row = 0; row < window.dw_2->rowCount(); ++row)
            values << window.dw_2->item(row, number)->text();
        return values;
    }

    w_materialinfo window;
};

TEST_F(MaterialInfo, ShowsTheIdAsGivenTheNameAndTheLessonsInTreeOrder) {
    // The material line says m-other, but the window must show m1 as passed. The blank order of
    // lesson 5 sorts first, then 7, 9 and 10 as numbers; sorted as text, 10 would come before 7.
    // Lesson x names material m7 and is listed all the same.
    folder.write("users/learner/pack-3.vxmi",
                 "c1\tClass\t1\nm-other\tFirst steps\tc1\t1\n"
                 "l10\tTen\tm1\t10\nl9\tNine\tm1\t9\n5\tFive\tm1\t \nx\tForeign\tm7\t7\n");
    EXPECT_EQ(window.setcurmaterial("m1", "pack-3.vxmi"), 1);
    EXPECT_EQ(window.st_10->text(), "m1");
    EXPECT_EQ(window.mle_2->toPlainText(), "First steps");
    EXPECT_EQ(column(0), QStringList({"5", "x", "l9", "l10"}));
    EXPECT_EQ(column(1), QStringList({"Five", "Foreign", "Nine", "Ten"}));
}

TEST_F(MaterialInfo, ShortOrMissingListsLeaveTheFieldsEmpty) {
    const struct {
        const char* name;
        QByteArray text;
        int result;
        const char* id;
        const char* material_name;
    } cases[] = {
        {"one line", "c1\tClass\t1\n", 1, "", ""},
        {"an id alone on the material line", "c1\tClass\t1\nm1\n", 1, "m1", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new window for each row, because a list without a material line leaves the fields
        // unchanged and could show text from the row before.
        w_materialinfo info;
        folder.write("users/learner/m1.vxmi", row.text);
        EXPECT_EQ(info.setcurmaterial("m1", "m1.vxmi"), row.result);
        EXPECT_EQ(info.st_10->text(), row.id);
        EXPECT_EQ(info.mle_2->toPlainText(), row.material_name);
        EXPECT_EQ(info.dw_2->rowCount(), 0);
    }
    // One file was never written, the other name leads out of the user folder. Both calls return
    // before setting anything, hence the empty id label below.
    EXPECT_EQ(window.setcurmaterial("m2", "m2.vxmi"), 0);
    EXPECT_EQ(window.setcurmaterial("m1", "../m1.vxmi"), 0);
    EXPECT_EQ(window.st_10->text(), "");
}

TEST_F(MaterialInfo, TheLabelsShowInTheWindowTextColour) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QColor text = window.palette().color(QPalette::Active, QPalette::WindowText);
    for (QLabel* label : {window.st_9, window.st_2, window.st_10}) {
        SCOPED_TRACE(label->text().toStdString());
        // st_10 is empty until the window is filled, and an empty label would draw no glyphs to
        // measure.
        label->setText("ID");
        // The glyphs' darkest pixel is the colour they are drawn in.
        const QImage face = label->grab().toImage();
        QColor darkest = Qt::white;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (face.pixelColor(x, y).lightness() < darkest.lightness())
                    darkest = face.pixelColor(x, y);
        // Smoothed glyph edges may leave no pixel in the full text colour, so a lightness
        // difference of up to 40 out of 255 passes.
        EXPECT_LE(std::abs(darkest.lightness() - text.lightness()), 40);
    }
}

TEST_F(MaterialInfo, ThePanelOpensAWindowPerRequestFromTheMaterialsOwnFile) {
    // The file name differs from the material id m1, so the panel must know which file the
    // material came from and cannot build the name from the id.
    folder.write("users/learner/copied name.vxmi",
                 "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\n");
    control_locallessons panel(nullptr);
    panel.initializtion_locallessons();
    QTreeWidgetItem* root = panel.tv_1->topLevelItem(0);
    panel.tv_1->setCurrentItem(root);
    // The root is not a material and has nothing to show.
    EXPECT_EQ(panel.viewcurrent_itemproperty(), -1);
    panel.tv_1->setCurrentItem(root->child(0)->child(0));
    EXPECT_EQ(panel.viewcurrent_itemproperty(), 1);
    // The same material is asked for twice on purpose: the second call must open another window,
    // not reuse the first.
    EXPECT_EQ(panel.viewcurrent_itemproperty(), 1);
    const QList<w_materialinfo*> windows = panel.findChildren<w_materialinfo*>();
    ASSERT_EQ(windows.size(), 2);
    for (w_materialinfo* info : windows) {
        EXPECT_EQ(info->st_10->text(), "m1");
        EXPECT_EQ(info->dw_2->rowCount(), 1);
        EXPECT_TRUE(info->isVisible());
        // Within the frame, which the system adds only once the window shows.
        const QPoint centre = info->screen()->availableGeometry().center();
        EXPECT_LE((info->frameGeometry().center() - centre).manhattanLength(), 8);
    }
    QTest::mouseClick(windows[0]->cb_1, Qt::LeftButton);
    // The closed window leaves the panel's children once it is deleted, which may need the event
    // loop to run, so the test waits.
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return panel.findChildren<w_materialinfo*>().size() == 1; }));
}

} // namespace
