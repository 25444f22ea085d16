/*
 * Opens the real pad against a settings file and checks the pen's way from the file to the board
 * and back on closing. Tests that check stored values read them only after the pad is gone, since
 * closing is what writes them. The colour dialog is replaced by a function, so no dialog waits for
 * an answer.
 */
#include "client/animation/control_writeboard.h"
#include "client/animation/w_write.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/controls/control_picbutton.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/color_dialog.h"
#include "platform/widgets/runtime_color.h"

#include <QComboBox>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WritingPadTest : public AppFolderTest {
  protected:
    WritingPadTest() { g_currentuser.mid = QStringLiteral("learner"); }

    void store(const QString& size, const QString& color) {
        setinivalue(settings(), "USERINFO", "WRITE_LINESIZE", size);
        setinivalue(settings(), "USERINFO", "WRITE_COLOR", color);
    }
    QString stored(const char* key) const { return getinivalue(settings(), "USERINFO", key); }
    static QString settings() { return getcuruserfileaddr(g_userfiilename); }

    w_write* open_pad() {
        w_write* pad = window_open<w_write>();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pad));
        return pad;
    }
    static void close_pad(w_write* pad) {
        pad->close();
        // Waits until the window is gone, so that the next open_pad() does not meet the old one.
        EXPECT_TRUE(testing_support::wait_for([] { return global_window<w_write>() == nullptr; }));
    }
};

TEST_F(WritingPadTest, AWidthThatIsNoPositiveNumberLeavesTheBoardsOwnPen) {
    // Each bad width is stored beside a valid colour, 255, to show that the colour is dropped with
    // it.
    for (const char* size : {"", "0", "-3", "abc"}) {
        SCOPED_TRACE(size);
        store(QString::fromLatin1(size), QStringLiteral("255"));
        w_write* pad = open_pad();
        EXPECT_EQ(pad->ddplb_1->currentText(), u"5");
        EXPECT_EQ(pad->uo_1->p_size, 10);
        EXPECT_EQ(pad->uo_1->p_color, 0);
        close_pad(pad);
        // Closing stores the board's pen, 10, not the 5 that the list shows.
        EXPECT_EQ(stored("WRITE_LINESIZE"), u"10");
        EXPECT_EQ(stored("WRITE_COLOR"), u"0");
    }
}

TEST_F(WritingPadTest, TheStoredPenComesBackAndAChosenWidthIsStoredOnClosing) {
    store(QStringLiteral("15"), QStringLiteral("255"));
    w_write* pad = open_pad();
    EXPECT_EQ(pad->uo_1->p_size, 15);
    EXPECT_EQ(pad->uo_1->p_color, 255);
    EXPECT_EQ(pad->ddplb_1->currentText(), u"15");

    pad->ddplb_1->setCurrentIndex(3);
    // setCurrentIndex does not emit activated, so the user's choice of item 3, the width 20, is
    // signalled by hand.
    emit pad->ddplb_1->activated(3);
    EXPECT_EQ(pad->uo_1->p_size, 20);
    EXPECT_EQ(pad->uo_1->p_color, 255);
    close_pad(pad);
    EXPECT_EQ(stored("WRITE_LINESIZE"), u"20");
    EXPECT_EQ(stored("WRITE_COLOR"), u"255");
}

TEST_F(WritingPadTest, TheBoardTakesThePenPointerOfTheSkin) {
    // The file must be in place before the pad opens, since open() sets the pointer through
    // interfacechanged().
    ASSERT_TRUE(QFile::copy(QStringLiteral(MORIVANTA_APP_DIR "/skin/pen.cur"),
                            getinterfacefile(QStringLiteral("pen.cur"))));
    w_write* pad = open_pad();
    EXPECT_EQ(pad->uo_1->cursor().shape(), Qt::BitmapCursor);
    close_pad(pad);
}

TEST_F(WritingPadTest, TheColourDialogOffersTwoCustomColoursAndACancelKeepsThePen) {
    std::vector<std::vector<long>> offered;
    // Captured by reference, so the later assignment changes what the chooser replies.
    long answer = -1; // cancel
    const ColorChooser previous = set_color_chooser([&](long& color, std::vector<long>& custom) {
        offered.push_back(custom);
        if (answer < 0)
            return 0;
        color = answer;
        return 1;
    });
    w_write* pad = open_pad();
    QTest::mouseClick(pad->pb_1, Qt::LeftButton);
    EXPECT_EQ(pad->uo_1->p_color, 0);
    answer = rgb_color(0, 0, 255);
    QTest::mouseClick(pad->pb_1, Qt::LeftButton);
    EXPECT_EQ(pad->uo_1->p_color, 16711680);
    EXPECT_EQ(pad->uo_1->p_size, 10);
    close_pad(pad);
    // Put back before the ASSERT below, which could leave the test early with the chooser still
    // referring to this function's locals.
    set_color_chooser(previous);

    ASSERT_EQ(offered.size(), 2u);
    // The pen was 0 at the first click, so the first colour is green 200 alone.
    EXPECT_EQ(offered[0], (std::vector<long>{rgb_color(0, 200, 0), rgb_color(160, 84, 127)}));
    EXPECT_EQ(stored("WRITE_COLOR"), u"16711680");
}

} // namespace
