/*
 * Tests the hint window on a real display connection, and its placing rule clear_of() on plain
 * rectangles. The fixture sets the globals that hints read, namely the language file, the screen
 * size and the count, and keeps guarded pointers to the hints, since a closed hint deletes itself.
 */
#include "download/ferlask/w_hint.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/downloader_messages.h"
#include "download/ferlask/ferlask_globals.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/recording_opener.h"
#include "platform/testing/test_support.h"
#include "platform/widgets/text_box.h"
#include "platform/widgets/units.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using testing_support::ScratchFolder;

class HintTest : public ::testing::Test {
  protected:
    HintTest() {
        curdir = scratch.path();
        cur_languageinifile = "en.ini";
        scratch.write("language/en.ini", "[WDOWNMAIN]\nstActionRun=Show it\n");
        w = 4000;
        cury = 3000;
        // The count is shared by the whole process, so each test starts it at 0 whatever the one
        // before left.
        w_hint::msg_count = 0;
    }
    ~HintTest() override {
        // Hints that were closed and deleted have a null pointer here, and deleting null does
        // nothing.
        for (const QPointer<w_hint>& hint : hints)
            delete hint.data();
    }

    // Opens the window before setting its text, in the same order as the downloader's own
    // show_hint.
    w_hint* open_hint(const QString& text) {
        auto* hint = new w_hint;
        hint->setAttribute(Qt::WA_DeleteOnClose);
        hint->open_window();
        hint->setstate(text);
        hints << hint;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
        return hint;
    }

    ScratchFolder scratch;
    QList<QPointer<w_hint>> hints;
};

TEST_F(HintTest, HintsCountThoseOpenAndLieInTheSameCorner) {
    w_hint* first = open_hint("one");
    w_hint* second = open_hint("two");
    EXPECT_EQ(first->st_3->text(), "(1)");
    EXPECT_EQ(second->st_3->text(), "(2)");
    EXPECT_EQ(second->st_1->toPlainText(), "two");
    EXPECT_EQ(first->pos(), second->pos());
    const UnitRect place = unit_geometry(*second);
    EXPECT_EQ(place.x + place.width, 4000);
    EXPECT_EQ(place.y + place.height, 3000);
    EXPECT_TRUE(second->windowFlags() & Qt::WindowStaysOnTopHint);

    second->close();
    // Closing the second hint took the count from 2 to 1 at once, so the third one brings it back
    // to 2.
    EXPECT_EQ(open_hint("three")->st_3->text(), "(2)");
}

TEST(HintPlace, AHintLeavesTheMainWindowFree) {
    const QRect corner(800, 600, 200, 100);
    const struct {
        const char* what;
        QRect main;
        QPoint place;
    } cases[] = {
        {"no main window known", {}, {800, 600}},
        {"main window elsewhere", {0, 0, 400, 300}, {800, 600}},
        {"main window under the corner", {700, 100, 324, 700}, {500, 600}},
        {"no room on its left", {100, 500, 924, 268}, {800, 400}},
        {"no room anywhere", {50, 50, 974, 718}, {800, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clear_of(corner, c.main), c.place) << c.what;
    // Checked by the compiler: a negative x, as for a window partly off the screen's left edge,
    // must survive packing.
    static_assert(unpacked_place(packed_place(-5, 7, 1024, 768)).x == -5);
    static_assert(unpacked_place(packed_place(-5, 7, 1024, 768)).height == 768);
}

TEST_F(HintTest, ARunLinkShowsOnlyWhenGivenAndTheMessageMakesRoomForIt) {
    w_hint* plain = open_hint("done");
    EXPECT_FALSE(plain->shl_1->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge.
    EXPECT_EQ(plain->st_1->geometry().bottom() + 1,
              units_to_pixels(100 + 272, vertical_units_to_pixels));

    w_hint* with_link = open_hint("done");
    with_link->setrun(scratch.file("77.pdf"));
    EXPECT_TRUE(with_link->shl_1->isVisible());
    EXPECT_EQ(with_link->shl_1->text(), "Show it");
    // 330 is the inner frame's bottom, 88 + 296, less the link's height of 52 and a gap of 2.
    EXPECT_EQ(with_link->shl_1->y(), units_to_pixels(330, vertical_units_to_pixels));
    EXPECT_EQ(with_link->st_1->geometry().bottom() + 1, with_link->shl_1->y());
}

TEST_F(HintTest, TheLinkShowsTheFilesFolderNeverTheFileAndAClickOnTheHintClosesIt) {
    testing_support::RecordingOpener opener;
    // A launcher is the telling case: opening the file itself could start a program, so only its
    // folder may reach the opener.
    scratch.write("download/77.desktop", "[Desktop Entry]\nExec=evil\n");
    w_hint* hint = open_hint("done");
    hint->setrun(scratch.file("download/77.desktop"));

    QTest::mouseClick(hint->shl_1, Qt::LeftButton);
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(opener.opened()[0].toLocalFile(), scratch.file("download"));
    EXPECT_TRUE(hint->isVisible());

    // Aimed at the middle of the title, which lets the click through to the window.
    QTest::mouseClick(hint, Qt::LeftButton, {}, hint->st_2->geometry().center());
    // The hint is deleted from the event loop some time after it closes, so the test waits on the
    // guarded pointer; `hint` itself must not be used any more.
    EXPECT_TRUE(testing_support::wait_for([&] { return hints[0].isNull(); }));
    EXPECT_EQ(w_hint::msg_count, 0);
}

} // namespace
