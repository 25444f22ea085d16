/*
 * Checks the exercise page's clock and the syntax page's layout and label. Timers are ticked by
 * hand, so an hour of clock time passes at once and no test waits. Layout is compared with worked
 * figures for two page sizes, and texts are measured in the font and size their controls really
 * have.
 */
#include "client/app/settings.h"
#include "client/app/testing/app_test_fixture.h"
#include "client/controls/control_checkbox.h"
#include "client/controls/text_fit.h"
#include "client/sidepanel/control_studytree_exercise.h"
#include "client/sidepanel/control_studytree_syntax.h"

#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(ElapsedTime, CountsSecondsWithHoursGoingOnPastADay) {
    // The cases sit on the borders: 86399 is the last second of a day and 86400 must go on to 24
    // hours, not return to zero. The last case needs a third digit for the hours.
    const std::pair<int, const char*> cases[] = {{0, "00:00:00"},     {65, "00:01:05"},
                                                 {3600, "01:00:00"},  {86399, "23:59:59"},
                                                 {86400, "24:00:00"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(elapsed_time_text(seconds), text) << seconds;
}

class ExerciseSidePage : public AppFolderTest {
  protected:
    ExerciseSidePage() {
        host.resize(400, 600);
        page = new control_studytree_exercise(&host);
        // Hidden before the host is shown, because Qt shows a child along with its parent unless
        // it was hidden explicitly. Each test then starts the clock by showing the page.
        page->hide();
        host.show();
    }
    // One tick stands for one second of the clock.
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            page->timing_1->tick();
    }

    // Made before the page and its timer, and destroyed after the host, which takes the page with
    // it.
    testing_support::HandTimings hand_timings;
    QWidget host;
    control_studytree_exercise* page = nullptr;
};

// Showing the page starts the clock from zero and hiding it stops it; with
// no exercise window open the buttons leave the clock alone.
TEST_F(ExerciseSidePage, TheClockRunsWhileThePageIsShown) {
    page->show();
    EXPECT_EQ(page->st_1->text(), "00:00:00");
    ticks(65);
    EXPECT_EQ(page->st_1->text(), "00:01:05");
    // No exercise window is open here, so neither button may stop or reset the clock.
    QTest::mouseClick(page->uo_1, Qt::LeftButton);
    QTest::mouseClick(page->uo_2, Qt::LeftButton);
    EXPECT_TRUE(page->timing_1->running());
    EXPECT_EQ(page->st_1->text(), "00:01:05");
    page->hide();
    EXPECT_FALSE(page->timing_1->running());
    // Ticks given to a stopped timer must not count.
    ticks(3);
    EXPECT_EQ(page->st_1->text(), "00:01:05");
    page->show();
    EXPECT_EQ(page->st_1->text(), "00:00:00");
    ticks(3600);
    EXPECT_EQ(page->st_1->text(), "01:00:00");
}

// The clock shows its whole time in its place, the last digit included.
TEST_F(ExerciseSidePage, TheClockShowsItsWholeTime) {
    page->show();
    // The count is set one short and ticked, so the text goes through the clock's normal path.
    // 359999 gives "99:59:59", the last time with two-digit hours.
    for (const int seconds : {1, 47, 3599, 359999}) {
        page->m_jishiqi = seconds - 1;
        page->timing_1->tick();
        SCOPED_TRACE(page->st_1->text().toStdString());
        EXPECT_TRUE(text_fits(page->st_1->font(), page->st_1->size(), page->st_1->text(),
                              Qt::TextSingleLine));
    }
}

TEST_F(ExerciseSidePage, StopAndStartKeepOrResetTheTimeShown) {
    page->show();
    ticks(5);
    page->of_stoptime();
    // The second five ticks fall on a stopped clock, so the time stays at 5 seconds, not 10.
    ticks(5);
    EXPECT_EQ(page->st_1->text(), "00:00:05");
    page->of_starttime();
    EXPECT_EQ(page->st_1->text(), "00:00:00");
    ticks(1);
    EXPECT_EQ(page->st_1->text(), "00:00:01");
}

TEST(SyntaxSidePage, LaysTheTreeSwitchAndButtonsOutForItsSize) {
    QWidget host;
    auto* page = new control_studytree_syntax(&host);
    struct Case {
        int width, height;
        UnitRect tree, back, notebook, toggle;
    };
    // The lower controls are placed from the bottom edge: for 1260 the way back is at 1260 - 116 =
    // 1144, the notebook at 1144 - 130 = 1014 and the switch at 1014 - 94 = 920. The tree gets
    // what remains, 920 - 20 - 280 = 620. At a height of 640 the same sum gives 300 - 20 - 280 =
    // 0, so the tree has no height left. Its width is the page's less 28.
    const Case cases[] = {
        {699,
         1260,
         {14, 280, 671, 620},
         {503, 1144, 197, 116},
         {43, 1014, 613, 100},
         {18, 920, 631, 84}},
        {700,
         640,
         {14, 280, 672, 0},
         {503, 524, 197, 116},
         {43, 394, 613, 100},
         {18, 300, 631, 84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        page->set_unit_geometry({0, 0, c.width, c.height});
        // Called directly because Qt holds back the resize event of a widget that isn't shown.
        page->of_resize();
        // The tree is a plain widget: its figure is compared in pixels.
        EXPECT_EQ(page->tv_1->geometry(),
                  QRect(units_to_pixels(c.tree.x, horizontal_units_to_pixels),
                        units_to_pixels(c.tree.y, vertical_units_to_pixels),
                        units_to_pixels(c.tree.width, horizontal_units_to_pixels),
                        units_to_pixels(c.tree.height, vertical_units_to_pixels)));
        EXPECT_EQ(page->p_1->unit_geometry(), c.back);
        EXPECT_EQ(page->uo_1->unit_geometry(), c.notebook);
        EXPECT_EQ(page->uo_2->unit_geometry(), c.toggle);
    }
}

// The translation switch's label shows whole in either language.
TEST_F(ExerciseSidePage, TheSyntaxPagesSwitchShowsItsWholeLabel) {
    auto* syntax = new control_studytree_syntax(&host);
    syntax->set_unit_geometry({0, 0, 699, 1260});
    for (const char* file : {"en.ini", "cn.ini"}) {
        SCOPED_TRACE(file);
        // Writing an empty file first makes sure the folder exists. The file is then removed,
        // since QFile::copy refuses to overwrite one.
        folder.write("language/" + QString::fromLatin1(file), "");
        QFile::remove(folder.file("language/" + QString::fromLatin1(file)));
        ASSERT_TRUE(QFile::copy(MORIVANTA_RESOURCES_DIR "/language/" + QString::fromLatin1(file),
                                folder.file("language/" + QString::fromLatin1(file))));
        // Must be set before languagechanged, which reads its texts from the file named here.
        g_curlanguageinifille = file;
        syntax->languagechanged();
        const platform::StaticText& label = *syntax->uo_2->st_1;
        // Makes sure the new text has arrived before it is measured; a caption left from before
        // could fit and hide the failure.
        EXPECT_EQ(label.text(), getlanguagevalue("WSYNTAX", "cbx_ShowVersionList"));
        EXPECT_TRUE(text_fits(label.font(), label.size(), label.text(), Qt::TextSingleLine));
    }
}

} // namespace
