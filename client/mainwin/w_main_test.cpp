/*
 * Drives the main window as a learner would, with clicks, menu actions and posted messages, and
 * checks what it shows, saves and opens. A test first prepares the user's folder, the user and the
 * online state, because the window reads them while it opens, and then calls open_main, with false
 * for an offline login. Window moves and sizings go to a recorder instead of the window system.
 * Closing, maximising and tray messages take effect through the event loop, so their results are
 * waited for rather than read at once.
 */
#include "client/app/globals.h"
#include "client/app/user_services.h"
#include "client/app/workpaths.h"
#include "client/controls/control_button.h"
#include "client/controls/control_interface.h"
#include "client/controls/control_picbutton.h"
#include "client/controls/control_picdownbutton.h"
#include "client/controls/uo_title.h"
#include "client/controls/window_drag.h"
#include "client/homepage/wv_homepage.h"
#include "client/library/control_locallessons.h"
#include "client/library/lesson_tree_items.h"
#include "client/library/pop_menu.h"
#include "client/mainwin/control_mainstatebar.h"
#include "client/mainwin/control_maintools.h"
#include "client/mainwin/control_mainwebpage.h"
#include "client/mainwin/control_toolsbox.h"
#include "client/mainwin/testing/mainwin_test_fixture.h"
#include "client/mainwin/uo_line.h"
#include "client/mainwin/w_about.h"
#include "client/mainwin/w_main.h"
#include "client/mainwin/wm_main.h"
#include "client/options/w_option.h"
#include "client/study/control_studyweb.h"
#include "client/study/w_study.h"
#include "client/texttools/wv_web.h"
#include "client/tray/xu_icontray.h"
#include "client/users/local_users.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/recording_opener.h"
#include "platform/web/lesson_page_view.h"
#include "platform/web/web_browser.h"
#include "platform/web/web_engine_start.h"
#include "platform/widgets/environment.h"
#include "platform/widgets/runtime_color.h"
#include "platform/widgets/static_text.h"
#include "platform/widgets/window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace {

// Stands in for the window system's interactive move and resize: a drag leaves one word in the log
// and the window stays where it is. The log is held by reference and must outlive this object.
class RecordingDrags final : public SystemDrags {
  public:
    explicit RecordingDrags(QStringList& log) : log_(log) {}
    void move(QWindow&) override { log_ << "move"; }
    void resize(QWindow&, Qt::Edges) override { log_ << "resize"; }

  private:
    QStringList& log_;
};

// Exchanges the process-wide drag handler for the recorder during each test. The destructor puts
// the former one back while drags still exists, as the recorder refers to it.
class MainWindow : public MainWindowTest {
  protected:
    MainWindow() { previous_drags = set_system_drags(std::make_unique<RecordingDrags>(drags)); }
    ~MainWindow() override { set_system_drags(std::move(previous_drags)); }

    QString user_file() const { return folder.file("users/1001/user.vxdb"); }
    // Writes a saved size and place in layout units, as text. It starts from an empty file, so
    // nothing else is stored for the user, and it has to run before open_main for the window to
    // find the values.
    void save_geometry(const char* w, const char* h, const char* x, const char* y) {
        folder.write("users/1001/user.vxdb", "");
        const QString file = user_file();
        setinivalue(file, "USERINFO", "W_Width", w);
        setinivalue(file, "USERINFO", "W_Height", h);
        setinivalue(file, "USERINFO", "W_X", x);
        setinivalue(file, "USERINFO", "W_Y", y);
    }
    QString saved(const char* key) { return getinivalue(user_file(), "USERINFO", key); }
    // A pixel of the window whose layout units are (x, y).
    static QPoint pixel(int x, int y) {
        // Each axis has its own conversion, so x and y cannot be exchanged.
        return {units_to_pixels(x, horizontal_units_to_pixels),
                units_to_pixels(y, vertical_units_to_pixels)};
    }
    // Joins the names of all visible pages. Two pages shown at once give "locallessons,toolsbox"
    // and none gives an empty text, so comparing with a single name also proves that the others
    // are hidden.
    QString visible_page(w_main* window) {
        const std::pair<const char*, QWidget*> pages[] = {{"locallessons", window->uo_lessonlist},
                                                          {"toolsbox", window->uo_toolsbox},
                                                          {"resdown", window->uo_resdown},
                                                          {"sutrares", window->uo_sutrares}};
        QStringList shown;
        for (const auto& [name, page] : pages)
            if (page->isVisible())
                shown << name;
        return shown.join(",");
    }

    QStringList drags;
    std::unique_ptr<SystemDrags> previous_drags;
};

TEST_F(MainWindow, OpensOnTheLessonPageWithItsTextsStatusAndTabHeld) {
    w_main* window = open_main();
    EXPECT_EQ(window->windowTitle(), "Main");
    EXPECT_EQ(window->p_max->toolTip(), "Maximise");
    EXPECT_EQ(window->uo_tab->p_3->toolTip(), "Tools");
    EXPECT_EQ(window->menu()->m_exit->text(), "Quit");
    EXPECT_EQ(window->statetext(), "Online - 1001(Student)");
    EXPECT_EQ(visible_page(window), "locallessons");
    // The held tab is a static member, one for all tab buttons, so it is compared with the button
    // expected to hold it.
    EXPECT_EQ(control_picdownbutton::mg_condownpbt_focusmove, window->uo_tab->p_2);
    // Opening must build the lesson tree once, not again for each step of the start.
    EXPECT_EQ(window->uo_lessonlist->builds(), 1);
    EXPECT_EQ(window->uo_face->m_backname, "wmainface");
    EXPECT_EQ(window->uo_statebar->st_1->backcolor(), rgb_color(111, 148, 200));
    EXPECT_EQ(window->uo_statebar->barcolor(), rgb_color(111, 148, 200));
    EXPECT_FALSE(window->uo_log->isVisible());
}

TEST_F(MainWindow, StatusTellsOnlineOrOfflineAndIgnoresOtherTexts) {
    w_main* window = open_main(false);
    EXPECT_EQ(window->statetext(), "Offline! - 1001(Student)");
    setonlinestate(true);
    // The online state has just changed, yet a text that is not empty rebuilds nothing, so the
    // line still says offline.
    EXPECT_EQ(window->setstate("anything"), 1);
    EXPECT_EQ(window->statetext(), "Offline! - 1001(Student)");
    // The new user has no name: the brackets stay, empty, and the line reads "Online - 1002()".
    setcuruserinfo("1002", "p", "", "");
    EXPECT_EQ(window->setstate(""), 1);
    EXPECT_EQ(window->statetext(), "Online - 1002()");
}

// The cases run in order on one window and each begins with the page the case before it left. That
// is why the empty and the unknown name expect "sutrares": they change neither the page nor the
// held tab.
TEST_F(MainWindow, ShowpageShowsOnePageByNameInAnyCaseAndTellsTheTabBar) {
    w_main* window = open_main();
    struct Case {
        const char* name;
        const char* shown;
        QWidget* held;
    } const cases[] = {
        {"TOOLSBOX", "toolsbox", window->uo_tab->p_3},
        {"ResDown", "resdown", window->uo_tab->p_4},
        {"sutrares", "sutrares", window->uo_tab->p_4}, // its tab is held only by its press
        {"", "sutrares", window->uo_tab->p_4},
        {"elsewhere", "sutrares", window->uo_tab->p_4},
        {"LocalLessons", "locallessons", window->uo_tab->p_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window->showpage(c.name), 1);
        EXPECT_EQ(visible_page(window), c.shown);
        EXPECT_EQ(control_picdownbutton::mg_condownpbt_focusmove, c.held);
    }
}

// A click on p_6 both shows its page and holds the tab, whereas showpage("sutrares") alone leaves
// the earlier tab held. The picture names tell the state: "_action" for the held tab, "_up" for a
// released one.
TEST_F(MainWindow, PressingATabShowsItsPageAndReleasesTheTabHeldBefore) {
    w_main* window = open_main();
    control_maintools* bar = window->uo_tab;
    QTest::mouseClick(bar->p_6, Qt::LeftButton, {}, bar->p_6->rect().center());
    EXPECT_EQ(visible_page(window), "sutrares");
    EXPECT_EQ(control_picdownbutton::mg_condownpbt_focusmove, bar->p_6);
    EXPECT_TRUE(bar->p_2->picturename().endsWith("mtabbdzy_up.bmp"));
    EXPECT_TRUE(bar->p_6->picturename().endsWith("mtabzyxz_action.bmp"));
    // Pressing the held tab shows no pressed picture.
    QTest::mousePress(bar->p_6, Qt::LeftButton, {}, bar->p_6->rect().center());
    EXPECT_TRUE(bar->p_6->picturename().endsWith("mtabzyxz_action.bmp"));
    QTest::mouseRelease(bar->p_6, Qt::LeftButton, {}, bar->p_6->rect().center());
    // Holding p_3 must release p_6, whose picture returns to "_up".
    QTest::mouseClick(bar->p_3, Qt::LeftButton, {}, bar->p_3->rect().center());
    EXPECT_EQ(visible_page(window), "toolsbox");
    EXPECT_TRUE(bar->p_6->picturename().endsWith("mtabzyxz_up.bmp"));
}

// The tabs of the two service pages and the home button are hidden, and the empty addresses show
// that neither page was navigated.
TEST_F(MainWindow, AfterAnOfflineLoginTheBarHasTwoTabsAndNoHomeButton) {
    w_main* window = open_main(false);
    control_maintools* bar = window->uo_tab;
    EXPECT_TRUE(bar->p_2->isVisible());
    EXPECT_TRUE(bar->p_3->isVisible());
    EXPECT_FALSE(bar->p_4->isVisible());
    EXPECT_FALSE(bar->p_6->isVisible());
    EXPECT_FALSE(bar->p_bbs->isVisible());
    EXPECT_EQ(window->uo_resdown->address(), "");
    EXPECT_EQ(window->uo_sutrares->address(), "");
}

// The service's pages are never navigated offline: their browsers load no
// web engine, whose threads and helper processes would wake the client.
TEST_F(MainWindow, OfflineTheServicePagesMakeNoWebView) {
    const w_main* window = open_main(false);
    // The search goes through all levels of children, so a web view nested inside a page would be
    // found too.
    for (const QWidget* child : window->findChildren<QWidget*>())
        EXPECT_FALSE(child->inherits("QWebEngineView")) << child->objectName().toStdString();
}

// Offline nothing but a lesson page needs the web engine, whose start holds
// the window's thread for a third of a second on a quiet machine and for
// seconds under load: the main window starts it once shown, so that the
// first Study of the run does not wait for it. A process of its own, whose
// engine has not started before.
TEST_F(MainWindow, OfflineTheFirstStudyWindowOfTheRunAnswersWhileItOpens) {
    // The rows name their parents: book m1 belongs to class c1 and lesson l1 to m1. The main.html
    // below gives the lesson a page that Study can open.
    folder.write("users/1001/m1.vxmi", "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\n");
    folder.write("users/1001/l1/main.html", "<p>1</p>");
    w_main* window = open_main(false);
    // The learner reaches for a lesson a moment after the window shows.
    EXPECT_TRUE(testing_support::wait_for(platform::web_engine_loaded, 20000));
    QTreeWidget* lessons = window->uo_lessonlist->tv_1;
    // The path goes from the top item to class c1 and on to book m1, whose first child is lesson
    // l1.
    QTreeWidgetItem* material = lessons->topLevelItem(0)->child(0)->child(0);
    material->setExpanded(true);
    lessons->setCurrentItem(material->child(0));

    // Measures how long the window's thread is held. The timer asks for a tick every 5 ms and each
    // tick notes the time since the last one; a step that blocks the event loop for 400 ms
    // therefore shows up as one gap of about 400.
    QElapsedTimer since_tick;
    qint64 longest_ms = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest_ms = std::max(longest_ms, since_tick.elapsed());
        since_tick.restart();
    });
    tick.start(5);
    since_tick.start();
    QTest::mouseClick(window->uo_lessonlist->cb_study, Qt::LeftButton);
    // The study window must exist as soon as the click returns; only the loading of its page is
    // waited for.
    ASSERT_NE(global_window<w_study>(), nullptr);
    EXPECT_TRUE(testing_support::wait_for(
        [] { return global_window<w_study>()->uo_web->ole_web->page_loaded(); },
        testing_support::page_wait_ms));
    // The time since the last tick counts as well, since a pause that lasts to the end of the wait
    // would have had no tick to record it.
    longest_ms = std::max(longest_ms, since_tick.elapsed());
    // The limit lies below the third of a second that an engine start takes even on a quiet
    // machine, so a start falling into this stretch fails the test.
    EXPECT_LT(longest_ms, 300);
    global_window<w_study>()->close();
}

// The expected places fit the bar's width less 622, but no less than 718: 1600 gives 978, while
// 1330 would give 708 and 900 would give 278, so both stay at 718.
TEST_F(MainWindow, TheHomeButtonSitsAtTheRightUnlessTheBarIsTooNarrow) {
    // Set before the bar is made, because the home button belongs to the online bar.
    setonlinestate(true);
    control_maintools bar(nullptr);
    bar.set_unit_size(1600, 140);
    EXPECT_NEAR(bar.p_bbs->unit_x(), 978, 0);
    EXPECT_NEAR(bar.p_1->unit_width(), 1600, 0);
    bar.set_unit_size(1330, 140);
    EXPECT_EQ(bar.p_bbs->unit_x(), 718);
    bar.set_unit_size(900, 140);
    EXPECT_EQ(bar.p_bbs->unit_x(), 718);
}

TEST_F(MainWindow, MovingFromTheHomeButtonOntoTheBarPutsItsPictureBack) {
    w_main* window = open_main();
    control_maintools* bar = window->uo_tab;
    QTest::mouseMove(bar->p_bbs, bar->p_bbs->rect().center());
    EXPECT_TRUE(bar->p_bbs->picturename().endsWith("icobbs_Move.bmp"));
    // A point 10 pixels to the right of the last tab, so that the move reaches the bar itself and
    // not one of its buttons.
    QTest::mouseMove(bar, QPoint(bar->p_6->geometry().right() + 10, 2));
    EXPECT_TRUE(bar->p_bbs->picturename().endsWith("icobbs_Up.bmp"));
}

// The second click must find the window of the first: the same pointer proves that no second home
// page was made.
TEST_F(MainWindow, TheHomeButtonOpensOneHomePageWindowOnTheSite) {
    w_main* window = open_main();
    control_picbutton* home = window->uo_tab->p_bbs;
    QTest::mouseClick(home, Qt::LeftButton, {}, home->rect().center());
    wv_homepage* page = global_window<wv_homepage>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ole_1->address(), "http://service.test/");
    QTest::mouseClick(home, Qt::LeftButton, {}, home->rect().center());
    EXPECT_EQ(global_window<wv_homepage>(), page);

    // Pressed again, it brings a minimised home page back as it was.
    for (const Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
        SCOPED_TRACE(int(before));
        page->setWindowState(before);
        QTest::mouseClick(page->p_min, Qt::LeftButton, {}, page->p_min->rect().center());
        ASSERT_TRUE(testing_support::wait_for([&] { return page->isMinimized(); }));
        QTest::mouseClick(home, Qt::LeftButton, {}, home->rect().center());
        EXPECT_TRUE(testing_support::wait_for([&] { return !page->isMinimized(); }));
        // The active flag is masked out, as it tells the focus and not the size state being
        // compared.
        EXPECT_EQ(page->windowState() & ~Qt::WindowActive, Qt::WindowStates(before));
        EXPECT_EQ(global_window<wv_homepage>(), page);
    }
}

// The user and password contain characters with a meaning in an address. Unencoded, "#" would cut
// off the rest as a fragment and "&Type=admin" would add a second Type; encoded, they become %23
// and %26Type%3Dadmin and stay inside the password.
TEST_F(MainWindow, AfterAnOnlineLoginTheServicePagesOpenWithEncodedUserAndPassword) {
    setcuruserinfo("u 7&x", "ENC#1&Type=admin", "", "");
    w_main* window = open_main();
    EXPECT_EQ(window->uo_resdown->address(),
              "http://service.test/web/messageforUser.aspx?Username=u%207%26x"
              "&Password=ENC%231%26Type%3Dadmin&Type=down");
    EXPECT_EQ(window->uo_sutrares->address(),
              "http://service.test/web/messageforUser.aspx?Username=u%207%26x"
              "&Password=ENC%231%26Type%3Dadmin&Type=vouchres");
}

// With no geometry saved, the window is 1774 units wide, touches the right edge of the screen and
// leaves 160 units free below it. The tolerances allow for rounding between whole pixels and
// units.
TEST_F(MainWindow, ANewUserIsPlacedAtTheRightOfTheScreenAtTheDesignedSize) {
    w_main* window = open_main();
    environment env;
    get_environment(env);
    const UnitRect place = unit_geometry(*window);
    EXPECT_NEAR(place.width, 1774, 5);
    EXPECT_NEAR(place.x, pixels_to_units(env.screenwidth, horizontal_pixels_to_units) - place.width,
                5);
    EXPECT_NEAR(place.y,
                pixels_to_units(env.screenheight, vertical_pixels_to_units) - place.height - 160,
                4);
}

TEST_F(MainWindow, AWidthWithoutAHeightIsNoSavedSize) {
    // A height of 0 makes the pair count as not saved, so the width of 500 is dropped too and the
    // designed 1774 is used.
    save_geometry("500", "0", "100", "100");
    w_main* window = open_main();
    EXPECT_NEAR(unit_geometry(*window).width, 1774, 5);
}

TEST_F(MainWindow, ClosingSavesTheSizeAndPlaceAndTheNextOpeningRestoresThem) {
    // The saved values differ from the designed size, so the first checks prove that opening reads
    // them.
    save_geometry("2000", "2000", "300", "80");
    w_main* window = open_main();
    UnitRect place = unit_geometry(*window);
    EXPECT_NEAR(place.width, 2000, 5);
    EXPECT_NEAR(place.height, 2000, 4);
    EXPECT_NEAR(place.x, 300, 5);
    EXPECT_NEAR(place.y, 80, 4);
    window->showMaximized();
    // Closing has to happen while the window is really maximised, or the check of the saved normal
    // size would prove nothing.
    EXPECT_TRUE(testing_support::wait_for([&] { return window->isMaximized(); }));
    QTest::mouseClick(window->p_close, Qt::LeftButton, {}, window->p_close->rect().center());
    // The file is read only once the window is gone, since closing finishes in the event loop.
    EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_main>() == nullptr; }));
    // The normal size, not the maximised one.
    EXPECT_NEAR(saved("W_Width").toInt(), 2000, 5);
    EXPECT_NEAR(saved("W_Height").toInt(), 2000, 4);
    EXPECT_NEAR(saved("W_X").toInt(), 300, 5);
    EXPECT_NEAR(saved("W_Y").toInt(), 80, 4);
}

// A place saved on a larger screen: the window keeps its size and comes
// back onto the screen, at its right edge as near the saved place as it can.
TEST_F(MainWindow, APlaceSavedOnALargerScreenIsBroughtOntoThisOne) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Only 60 pixels of the screen remain to the right of this place, far fewer than the window's
    // width, so unchanged it would hang over the edge.
    const int beyond_x = pixels_to_units(screen.width() - 60, horizontal_pixels_to_units);
    save_geometry("1774", "2000", QByteArray::number(beyond_x).constData(), "80");
    w_main* window = open_main();
    EXPECT_EQ(window->frameGeometry().right(), screen.right());
    // The saved y fits this screen and must be kept; only x is corrected.
    EXPECT_EQ(window->frameGeometry().y(), units_to_pixels(80, vertical_units_to_pixels));
    EXPECT_NEAR(unit_geometry(*window).width, 1774, 5);
    EXPECT_NEAR(unit_geometry(*window).height, 2000, 4);
}

TEST_F(MainWindow, LaysItsControlsOutForItsSize) {
    w_main* window = open_main();
    window->resize(400, 560);
    // Taken after the resize: the expected places are worked out from the size the window really
    // has.
    const UnitRect client = unit_geometry(*window);
    EXPECT_NEAR(window->p_close->unit_x(), client.width - 87 - 60, 0);
    EXPECT_EQ(window->p_menu->unit_x(), window->p_min->unit_x() - 343 - 5);
    EXPECT_EQ(window->uo_face->unit_width(), client.width);
    // The 260 taken off below the page is the same 140 + 120 that places the tab bar, so the two
    // figures must change together.
    EXPECT_EQ(window->uo_toolsbox->unit_geometry().height, client.height - 368 - 260);
    EXPECT_EQ(window->uo_tab->unit_y(), client.height - 140 - 120);
    EXPECT_EQ(window->uo_statebar->st_1->unit_width(), window->uo_statebar->unit_width() - 50);
    // The mask spans one pixel more than the 400 by 560 window in each direction. Maximised, the
    // window has none, so no corner of the screen is cut out.
    EXPECT_EQ(window->mask().boundingRect(), QRect(0, 0, 401, 561));
    window->showMaximized();
    EXPECT_TRUE(testing_support::wait_for([&] { return window->isMaximized(); }));
    EXPECT_TRUE(window->mask().isEmpty());
}

// The presses lie in pairs on either side of a limit: 148 units down drags and 152 does not; 2
// pixels from both edges sizes, while 12 pixels from the right edge does not, although it is just
// as near the bottom. Four presses thus leave exactly one "move" and one "resize".
TEST_F(MainWindow, TheUpperBandDragsTheCornerSizesAndAMaximisedWindowStays) {
    w_main* window = open_main();
    const UnitRect client = unit_geometry(*window);
    QTest::mousePress(window, Qt::LeftButton, {}, pixel(1200, 148));
    QTest::mouseRelease(window, Qt::LeftButton, {}, pixel(1200, 148));
    QTest::mousePress(window, Qt::LeftButton, {}, pixel(1200, 152));
    QTest::mouseRelease(window, Qt::LeftButton, {}, pixel(1200, 152));
    const QPoint corner(window->width() - 2, window->height() - 2);
    QTest::mousePress(window, Qt::LeftButton, {}, corner);
    QTest::mouseRelease(window, Qt::LeftButton, {}, corner);
    const QPoint beside(window->width() - 12, window->height() - 2);
    QTest::mousePress(window, Qt::LeftButton, {}, beside);
    QTest::mouseRelease(window, Qt::LeftButton, {}, beside);
    EXPECT_EQ(drags, QStringList({"move", "resize"}));
    // Guards the test's own point: it must lie at least 50 units from the right edge. At a scale
    // where 12 pixels were less than that, the press beside the corner would test something else.
    ASSERT_LE(window->width() - 12, units_to_pixels(client.width - 50, horizontal_units_to_pixels));

    QTest::mouseMove(window, corner);
    EXPECT_EQ(window->pointer(), "SizeNWSE!");
    QTest::mouseMove(window, pixel(20, 1000));
    EXPECT_EQ(window->pointer(), "");

    window->showMaximized();
    EXPECT_TRUE(testing_support::wait_for([&] { return window->isMaximized(); }));
    // Well inside the band, yet the count stays at 2 because a maximised window is not dragged.
    QTest::mousePress(window, Qt::LeftButton, {}, pixel(1200, 100));
    QTest::mouseRelease(window, Qt::LeftButton, {}, pixel(1200, 100));
    EXPECT_EQ(drags.size(), 2);
}

TEST_F(MainWindow, ALeftDoubleClickOnTheUpperBandMaximisesAndRestores) {
    w_main* window = open_main();
    // Neither a left double click below the band nor a right one inside it may maximise; the left
    // one at 148 units then does, and the next restores.
    QTest::mouseDClick(window, Qt::LeftButton, {}, pixel(1200, 152));
    QTest::mouseDClick(window, Qt::RightButton, {}, pixel(1200, 148));
    EXPECT_FALSE(window->isMaximized());
    QTest::mouseDClick(window, Qt::LeftButton, {}, pixel(1200, 148));
    EXPECT_TRUE(testing_support::wait_for([&] { return window->isMaximized(); }));
    QTest::mouseDClick(window, Qt::LeftButton, {}, pixel(1200, 100));
    EXPECT_TRUE(testing_support::wait_for([&] { return !window->isMaximized(); }));
}

TEST_F(MainWindow, LogoutAnsweredNoKeepsTheWindowAndYesReturnsToTheLogin) {
    QPointer<platform::Window> login;
    // Logging out opens the login through this function, so a plain window takes its place. The
    // pointer stays null until then, which is how the test knows whether the login was opened.
    set_login_opener([&] {
        login = new platform::Window;
        login->show();
        return login.data();
    });
    w_main* window = open_main();
    window_open<w_study>();
    QPointer<w_about> about = window_open<w_about>();
    // The answer is set before the question is asked: 2 is taken as No here, and 1 further down as
    // Yes.
    boxes.answer_next(2);
    window->logout();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Hint");
    EXPECT_EQ(boxes.shown()[0].text, "Log out?");
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_FALSE(login);
    EXPECT_TRUE(window->isVisible());

    boxes.answer_next(1);
    // This time through the menu, which must ask the same question and lead to the same end as the
    // direct call.
    window->menu()->m_logout->trigger();
    ASSERT_TRUE(login);
    // The main, study and about windows all have to go, while the login, opened before they are
    // gone, stays visible.
    EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_main>() == nullptr; }));
    EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_study>() == nullptr; }));
    EXPECT_TRUE(testing_support::wait_for([&] { return about.isNull(); }));
    EXPECT_TRUE(login->isVisible());
    // The window was made without a parent, so the test has to delete it itself.
    delete login;
    // Leaving by logout saves the geometry just as closing does.
    EXPECT_NE(saved("W_Width"), "");
}

// Whichever way the main window closes, the learner's other windows close
// with it, each through its close procedure, so that the program ends.
TEST_F(MainWindow, ClosingItClosesEveryOtherWindowSoThatTheProgramEnds) {
    w_main* window = open_main();
    QList<QPointer<QWidget>> others{window_open<w_about>()};
    // Two result pages at once, so that closing only one window of a kind would be noticed. Each
    // deletes itself when closed, which turns its QPointer null and lets the loop below see it.
    for (int viewer = 0; viewer < 2; ++viewer) {
        auto* result_page = new wv_web;
        result_page->setAttribute(Qt::WA_DeleteOnClose);
        result_page->open_window();
        others << result_page;
    }
    window->menu()->m_exit->trigger();
    for (const QPointer<QWidget>& other : others)
        EXPECT_TRUE(testing_support::wait_for([&] { return other.isNull(); }));
    // The program ends when no window of it is left shown.
    for (const QWidget* left : QApplication::topLevelWidgets())
        EXPECT_FALSE(left->isVisible()) << left->objectName().toStdString();
}

TEST_F(MainWindow, TheMenuPopsUpUnderItsButtonWithTheLanguageCaptions) {
    w_main* window = open_main();
    window->resize(380, 560);
    QTest::mouseClick(window->p_menu, Qt::LeftButton, {}, window->p_menu->rect().center());
    wm_main* menu = window->menu();
    EXPECT_TRUE(testing_support::wait_for([&] { return menu->isVisible(); }));
    // The menu's upper left corner meets the lower left corner of the button, in screen
    // coordinates.
    EXPECT_EQ(menu->pos(), window->p_menu->mapToGlobal(QPoint(0, window->p_menu->height())));
    menu->hide();
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << action->text();
    EXPECT_EQ(captions, QStringList({"&File!", "&Edit!", "&View!", "&Help!"}));
    EXPECT_EQ(menu->m_download->text(), "Downloads");
    EXPECT_EQ(menu->m_viewdownloaddir->text(), "Download folder");
}

TEST_F(MainWindow, AMissingMenuTextLeavesAnEmptyCaption) {
    folder.write("language/bare.ini", "[WMAIN]\nWMAIN_TITLE=Bare\n");
    w_main* window = open_main();
    // The language is switched after opening, so the captions already hold texts. languagechanged
    // must replace those the new file lacks with nothing, not leave the former language standing.
    g_curlanguageinifille = "bare.ini";
    window->languagechanged();
    EXPECT_EQ(window->menu()->m_file->title(), "");
    EXPECT_EQ(window->menu()->m_about->text(), "");
    EXPECT_EQ(window->windowTitle(), "Bare");
}

TEST_F(MainWindow, ViewDownloadDirCreatesAndOpensTheUsersDownloadFolder) {
    // Has to exist before the menu action: it records what would be opened, so no file manager
    // starts.
    testing_support::RecordingOpener opener;
    w_main* window = open_main();
    // Removed after the window opened, so the folder seen afterwards can only come from the menu
    // action.
    QDir(folder.file("users/1001/download")).removeRecursively();
    window->menu()->m_viewdownloaddir->trigger();
    EXPECT_TRUE(QDir(folder.file("users/1001/download")).exists());
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(opener.opened()[0].toLocalFile().toStdString(),
              folder.file("users/1001/download/").toStdString());
}

TEST_F(MainWindow, OptionsAndAboutOpenTheirWindowsAndExitCloses) {
    w_main* window = open_main();
    window->menu()->m_option->trigger();
    ASSERT_NE(global_window<w_option>(), nullptr);

    window->menu()->m_about->trigger();
    w_about* about = global_window<w_about>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(about->st_2->text(), "Version 2008  Build 08.0226");
    EXPECT_TRUE(about->isModal());
    // The line's end equals the control's width, so the line is drawn across all of it.
    EXPECT_EQ(about->uo_1->line_end(), about->uo_1->unit_width());
    QTest::mouseClick(about->cb_1, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_about>() == nullptr; }));

    window->menu()->m_exit->trigger();
    EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_main>() == nullptr; }));
    EXPECT_NE(saved("W_Width"), "");
}

// Lesson l1 has a main.html, though an empty one, and counts as present; l2 has none. Download is
// therefore tried on l2 and delete on l1.
TEST_F(MainWindow, TheLessonTreeMenuActsOnTheSelectedItemThroughTheWindow) {
    folder.write("users/1001/m1.vxmi",
                 "c1\tClass\t1\nm1\tBook\tc1\t1\nl1\tOne\tm1\t1\nl2\tTwo\tm1\t2\n");
    folder.write("users/1001/l1/main.html", "");
    w_main* window = open_main(false);
    QTreeWidget* tree = window->uo_lessonlist->tv_1;
    QTreeWidgetItem* material = tree->topLevelItem(0)->child(0)->child(0);
    material->setExpanded(true);
    const pop_menu& menu = *window->uo_lessonlist->mpopmenu;

    tree->setCurrentItem(material->child(1));
    // Both questions are answered No: two boxes must have been shown, and l1 must still be marked
    // "yes", so nothing was deleted.
    boxes.answer_next(2);
    menu.m_download->trigger();
    tree->setCurrentItem(material->child(0));
    boxes.answer_next(2);
    menu.m_deleteitem->trigger();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].icon, MessageIcon::Question);
    EXPECT_EQ(item_data(material->child(0)).memo, "yes");

    tree->setCurrentItem(material);
    // The same menu acts on the book once it is the selected item; the window it opens is found by
    // its object name.
    menu.m_lessonsproperty->trigger();
    EXPECT_EQ(window->findChildren<QWidget*>("w_materialinfo").size(), 1);
}

// The tray icon reports through a posted wm_user message that carries the icon's id and the mouse
// message. A release of either button switches between hidden and shown, and a window hidden while
// maximised comes back in its normal size.
TEST_F(MainWindow, AButtonReleaseOnTheTrayIconHidesTheWindowAndTheNextShowsItNormal) {
    w_main* window = open_main();
    window->showMaximized();
    EXPECT_TRUE(testing_support::wait_for([&] { return window->isMaximized(); }));
    EXPECT_EQ(post_message(window->handle(), wm_user, tray_icon_id, 512), true); // a move
    // Nothing is expected to change, so there is nothing to wait for: the queue is emptied once
    // and the window must still be visible.
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    post_message(window->handle(), wm_user, tray_icon_id, wm_lbuttonup);
    EXPECT_TRUE(testing_support::wait_for([&] { return !window->isVisible(); }));
    post_message(window->handle(), wm_user, tray_icon_id, wm_rbuttonup);
    EXPECT_TRUE(testing_support::wait_for([&] { return window->isVisible(); }));
    EXPECT_FALSE(window->isMaximized());
    EXPECT_FALSE(window->isMinimized());
}

} // namespace
