/*
 * Checks the study side panel: which page it shows for a mode name, where it lays out the player,
 * the frame and the page, and how skin, language and the opening animation show in it. The fixture
 * sizes and shows a fresh panel and records the reset signals of the mode pages. A test that
 * counts resets therefore clears `resets` first, calls setcurtools() and compares the names that
 * were added. The expected rectangles are in the panel's units and follow from the panel's size.
 */
#include "client/app/globals.h"
#include "client/app/workpaths.h"
#include "client/sidepanel/control_studytree.h"
#include "client/sidepanel/control_studytree_followread.h"
#include "client/sidepanel/control_studytree_fullread.h"
#include "client/sidepanel/control_studytree_partact.h"
#include "client/sidepanel/control_studytree_stens.h"
#include "client/sidepanel/testing/studytree_test_support.h"
#include "platform/widgets/runtime_color.h"

namespace {

class SidePanel : public StudyPanelTest {
  protected:
    // `panel` and `resets` are initialised in the class, so both exist before this body runs;
    // pages() reads the panel's members and depends on that.
    SidePanel() {
        panel->set_unit_size(855, 2180);
        panel->show();
        for (control_studytree_sidepage* page : pages())
            QObject::connect(page, &control_studytree_sidepage::reset,
                             [this, page] { resets << page->objectName(); });
    }

    // The study page uo_study is not in this list, so showing it adds nothing to `resets`.
    std::vector<control_studytree_sidepage*> pages() const {
        return {panel->uo_fullread, panel->uo_followread, panel->uo_partact, panel->uo_stens,
                panel->uo_nwgame,   panel->uo_syntax,     panel->uo_exercise};
    }
    // The names of the mode pages shown.
    QStringList shown() const {
        // Direct children other than the player uo_flash and the frame uo_1 count as pages.
        // isHidden() reports the widget's own state, so the result does not depend on whether the
        // panel itself is on screen.
        QStringList names;
        for (const QWidget* page : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (page->objectName() != "uo_flash" && page->objectName() != "uo_1" &&
                !page->isHidden())
                names << page->objectName();
        return names;
    }

    control_studytree* panel = new control_studytree(&host);
    QStringList resets;
};

TEST_F(SidePanel, StartsOnTheStudyPageInsideTheFrameBelowThePlayer) {
    EXPECT_EQ(shown(), QStringList{"uo_study"});
    EXPECT_EQ(panel->uo_curshowobject, panel->uo_study);
    // The frame starts 10 units below the player, 664 + 10 = 674, and takes the rest of the
    // height, 2180 - 674 = 1506. The page lies inside it, 30 units in from the left and 40 down: y
    // 674 + 40 = 714, width 855 - 70 = 785, height 1506 - 80 = 1426.
    EXPECT_EQ(panel->uo_flash->unit_geometry(), (UnitRect{0, 0, 855, 664}));
    EXPECT_EQ(panel->uo_1->unit_geometry(), (UnitRect{0, 674, 855, 1506}));
    EXPECT_EQ(panel->uo_study->unit_geometry(), (UnitRect{30, 714, 785, 1426}));
}

TEST_F(SidePanel, ShowsEachPageByItsModeNameAfterPuttingItBack) {
    const struct {
        const char* name;
        const char* page;
    } rows[] = {
        {"fullread", "uo_fullread"}, {"followread", "uo_followread"},
        {"partact", "uo_partact"},   {"stens", "uo_stens"},
        {"nwordgame", "uo_nwgame"},  {"syntax", "uo_syntax"},
        {"exercise", "uo_exercise"}, {"", "uo_study"},
        {"study", "uo_study"},
    };
    // The rows share one panel, so each starts from the page that the row before left shown. The
    // empty name and "study" both lead to uo_study, so the last row asks for a page that is
    // already up.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        resets.clear();
        EXPECT_EQ(panel->setcurtools(row.name), 1);
        EXPECT_EQ(shown(), QStringList{row.page});
        EXPECT_EQ(panel->uo_curshowobject->objectName(), row.page);
        EXPECT_EQ(panel->uo_curshowobject->unit_geometry(), (UnitRect{30, 714, 785, 1426}));
        // A mode page is reset exactly once for each call; the study page gives no reset.
        EXPECT_EQ(resets, row.page == QString("uo_study") ? QStringList() : QStringList{row.page});
    }
}

TEST_F(SidePanel, AShownPageIsPutBackAndLaidOutAgain) {
    panel->setcurtools("followread");
    // A wrong rectangle is planted so that the check below proves a new layout even though the
    // page is already the one shown.
    panel->uo_followread->set_unit_geometry({0, 0, 10, 10});
    resets.clear();
    EXPECT_EQ(panel->setcurtools("followread"), 1);
    EXPECT_EQ(resets, QStringList{"uo_followread"});
    EXPECT_EQ(shown(), QStringList{"uo_followread"});
    EXPECT_EQ(panel->uo_followread->unit_geometry(), (UnitRect{30, 714, 785, 1426}));
    panel->setcurtools("");
    // The study page is laid out again in the same way, though it has no reset to observe.
    panel->uo_study->set_unit_geometry({0, 0, 10, 10});
    EXPECT_EQ(panel->setcurtools(""), 1);
    EXPECT_EQ(panel->uo_study->unit_geometry(), (UnitRect{30, 714, 785, 1426}));
}

TEST_F(SidePanel, ANameOfNoPageChangesNothing) {
    panel->setcurtools("stens");
    resets.clear();
    // Names are matched with their case, and by mode name rather than page name: "nwgame" comes
    // from uo_nwgame, but its mode is "nwordgame". An unmatched name returns 0 and leaves both the
    // page and its state alone.
    for (const char* name : {"Study", "FullRead", "nwgame", "reading"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(panel->setcurtools(name), 0);
        EXPECT_EQ(shown(), QStringList{"uo_stens"});
    }
    EXPECT_TRUE(resets.isEmpty());
}

TEST_F(SidePanel, APageShownAfterAResizeTakesTheLatestLayout) {
    panel->set_unit_size(1000, 2000);
    // The margins stay fixed while the size changes: width 1000 - 70 = 930, height 2000 - 674 - 80
    // = 1246.
    EXPECT_EQ(panel->uo_study->unit_geometry(), (UnitRect{30, 714, 930, 1246}));
    panel->setcurtools("partact");
    // uo_partact was hidden during the resize, so it must get the new rectangle when it is shown,
    // not keep one from the old size.
    EXPECT_EQ(panel->uo_partact->unit_geometry(), (UnitRect{30, 714, 930, 1246}));
    // Without the player the frame starts at the player's y.
    panel->uo_flash->hide();
    // The layout is asked for explicitly after the player is hidden. The frame then takes the full
    // 2000 units of height, and the page lies at y 40 with height 2000 - 80 = 1920.
    panel->of_resize();
    EXPECT_EQ(panel->uo_1->unit_geometry(), (UnitRect{0, 0, 1000, 2000}));
    EXPECT_EQ(panel->uo_partact->unit_geometry(), (UnitRect{30, 40, 930, 1920}));
}

TEST_F(SidePanel, ASkinChangeColoursThePanelAndFrameAndLoadsTheFrame) {
    panel->interfacechanged();
    EXPECT_EQ(panel->backcolor(), rgb_color(158, 193, 226));
    // Frame and page share one colour, which differs from the panel's own, so the page blends into
    // the frame.
    EXPECT_EQ(panel->uo_1->backcolor(), rgb_color(144, 179, 218));
    EXPECT_EQ(panel->uo_study->backcolor(), rgb_color(144, 179, 218));
    EXPECT_EQ(file_of(panel->uo_1->p_lt->picturename()), "sdytree_lt.bmp");
}

TEST_F(SidePanel, TheReadingPagesSwitchesStandInTheirPlacesWithWhiteLabelsOnTheBlue) {
    panel->interfacechanged();
    // Each page is paired with the y of its first switch; uo_partact starts 8 units higher than
    // the others.
    const std::pair<control_studytree_reading*, int> pages[] = {{panel->uo_partact, 300},
                                                                {panel->uo_followread, 308},
                                                                {panel->uo_fullread, 308},
                                                                {panel->uo_stens, 308}};
    for (const auto& [page, first_y] : pages) {
        SCOPED_TRACE(page->objectName().toStdString());
        const control_checkbox* const switches[] = {page->pinyin_switch, page->chinese_switch,
                                                    page->version_switch};
        // The switches stand 92 units apart, so those of uo_partact are expected at 300, 392 and
        // 484, and those of the other pages at 308, 400 and 492.
        for (int place = 0; place < 3; ++place) {
            EXPECT_EQ(switches[place]->unit_y(), first_y + 92 * place);
            EXPECT_EQ(switches[place]->backcolor(), rgb_color(147, 182, 219));
            EXPECT_EQ(switches[place]->st_1->backcolor(), white_color);
        }
    }
}

TEST_F(SidePanel, LooksFinishedAtRestAndHalfWayThroughAnOpening) {
    // The language file must be named and copied into the work folder before languagechanged()
    // looks up the captions.
    g_curlanguageinifille = "cn.ini";
    ASSERT_TRUE(QFile::copy(MORIVANTA_RESOURCES_DIR "/language/cn.ini",
                            getworkpath("language") + "cn.ini"));
    panel->interfacechanged();
    panel->languagechanged();
    ASSERT_TRUE(QDir().mkpath(MORIVANTA_ARTIFACTS_DIR));
    // The sampled pixel falls in the narrow gap that the layout leaves between unit y 664 and 674.
    const QImage at_rest = panel->grab().toImage();
    // Between the player and the frame lies the panel's own blue.
    EXPECT_EQ(at_rest.pixelColor(90, 167), QColor(158, 193, 226));
    EXPECT_TRUE(at_rest.save(QStringLiteral(MORIVANTA_ARTIFACTS_DIR "/studytree.png")));
    control_studytree_tool_d* testing = panel->uo_study->uo_4;
    testing->setexpanding(true);
    // The timing is stepped by hand, so the picture does not depend on the clock. Two opening
    // steps of 50 take the collapsed strip from 90 to 140 and then to 190.
    testing->timing_1->tick();
    testing->timing_1->tick();
    EXPECT_EQ(testing->unit_height(), 190);
    EXPECT_TRUE(
        panel->grab().save(QStringLiteral(MORIVANTA_ARTIFACTS_DIR "/studytree_opening.png")));
}

} // namespace
