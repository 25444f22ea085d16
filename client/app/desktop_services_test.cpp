/*
 * Checks the desktop helpers against recorders that note sounds, opened links and message boxes,
 * so that nothing is played or opened for real. The tests use the application folder fixture,
 * whose files decide which sounds, folders and languages exist. The last test takes the scripted
 * message boxes away for a while to look at a real QMessageBox, and puts them back afterwards.
 */
#include "client/app/desktop_services.h"
#include "client/app/settings.h"
#include "client/app/testing/app_test_fixture.h"
#include "platform/core/files.h"
#include "platform/core/runtime_error.h"
#include "platform/testing/recording_opener.h"
#include "platform/widgets/environment.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/shell.h"
#include "platform/widgets/units.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

using DesktopServices = AppFolderTest;

TEST_F(DesktopServices, HintSoundByNameInAnyCase) {
    testing_support::RecordingSounds sounds;
    soundhint("RecStart");
    // An empty and an unknown name must add neither a sound nor a beep to the counts below.
    soundhint("");
    soundhint("other");
    // The hint is handed over even when its file is missing, and the
    // desktop's default sound stands in for it.
    EXPECT_EQ(sounds.played(), QStringList{folder.file("sound/recstart.wav")});
    EXPECT_EQ(sounds.beeps(), 1);
    folder.write("sound/recstart.wav", "RIFF");
    soundhint("recstart");
    // The list holds both hints by now, while the beep count still stands at the one from the
    // missing file.
    EXPECT_EQ(sounds.played().size(), 2);
    EXPECT_EQ(sounds.beeps(), 1);
}

TEST_F(DesktopServices, SoundPlayOnlyForExistingFiles) {
    testing_support::RecordingSounds sounds;
    soundplay("nwgame/right.wav");
    EXPECT_TRUE(sounds.played().isEmpty());
    EXPECT_EQ(sounds.beeps(), 0);
    // The sound folder is there although the test has not yet written anything into it.
    EXPECT_TRUE(directory_exists(folder.file("sound")));
    folder.write("sound/nwgame/right.wav", "RIFF");
    soundplay("nwgame/right.wav");
    EXPECT_EQ(sounds.played(), QStringList{folder.file("sound/nwgame/right.wav")});
}

TEST_F(DesktopServices, MessagesBearTheProductTitle) {
    testing_support::ScriptedMessageBoxes boxes;
    showmessage("词典文件不存在");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Velmoria");
    EXPECT_EQ(boxes.shown()[0].text, "词典文件不存在");
    EXPECT_EQ(boxes.shown()[0].buttons, MessageButtons::Ok);
}

TEST_F(DesktopServices, LinksAndFoldersOpenThroughTheCheckedShell) {
    testing_support::RecordingOpener opener;
    // Made first because a folder opens only if it exists, as the missing one below shows.
    create_directory(folder.file("users/wang/download/"));
    EXPECT_EQ(openfolder(folder.file("users/wang/download/")), shell_success);
    EXPECT_EQ(of_openurl("http://example.org/buy?id=3"), shell_success);
    EXPECT_EQ(openfolder(folder.file("missing/")), shell_file_not_found);
    EXPECT_EQ(of_openurl(folder.file("missing/")), shell_file_not_found);
    EXPECT_EQ(of_openurl("javascript:alert(1)"), shell_no_association);
    // A text that looks like an option is taken as a path, and no such file exists.
    EXPECT_EQ(openfolder("--version"), shell_file_not_found);
    // The two successful calls reach the opener, in order; the refused ones leave no trace.
    EXPECT_EQ(opener.opened(),
              QList<QUrl>({QUrl::fromLocalFile(folder.file("users/wang/download/")),
                           QUrl("http://example.org/buy?id=3")}));
}

TEST_F(DesktopServices, WindowGoesAgainstTheRightEdge) {
    environment env;
    ASSERT_EQ(get_environment(env), 1);
    const int screen_w = pixels_to_units(env.screenwidth, horizontal_pixels_to_units);
    const int screen_h = pixels_to_units(env.screenheight, vertical_pixels_to_units);
    QWidget window;
    // Sized so that both results are 0: x is screen_w - screen_w, and y is screen_h - (screen_h -
    // 160) - 160.
    set_unit_geometry(window, {0, 0, screen_w, screen_h - 160});
    setwin_center(&window);
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    set_unit_geometry(window, {0, 0, 1641, 2180});
    setwin_center(&window);
    // A second call must change nothing, as the place follows from the window's size and the
    // screen and not from where it stood.
    setwin_center(&window);
    const UnitRect placed = unit_geometry(window);
    // Whole pixels cannot hold every unit position, so x may come back a few units off.
    EXPECT_NEAR(placed.x, screen_w - 1641, 5);
    EXPECT_EQ(placed.y, screen_h - 2180 - 160);
    EXPECT_THROW(setwin_center(nullptr), platform::RuntimeError);
}

// The real boxes, in the interface language, over the window that asks.
TEST_F(DesktopServices, MessageBoxesSpeakTheInterfaceLanguageOverTheWindowThatAsks) {
    folder.write("language/cn.ini", "[WINDOW]\npbtOk=确定\npbtCancel=取消\npbtYes=是\npbtNo=否\n");
    setlanguage("cn.ini");
    language_to_message_boxes();
    QWidget asking;
    asking.show();
    asking.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
    // Without a service the real box appears; the one returned is kept to be put back below.
    auto scripted = platform::set_message_box_service(nullptr);
    QStringList seen;
    QWidget* parent = nullptr;
    // Queued before message_box, which blocks until the box closes. The timer fires inside the
    // box's own event loop, when it is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        parent = box->parentWidget();
        for (QAbstractButton* button : box->buttons())
            seen << button->text();
        // The order of the buttons differs between desktops, so the texts are sorted before they
        // are compared.
        seen.sort();
        // Any button will do: the click closes the box and lets message_box return.
        box->buttons().first()->click();
    });
    message_box("t", "x", MessageIcon::Question, MessageButtons::YesNoCancel);
    platform::set_message_box_service(std::move(scripted));
    EXPECT_EQ(seen, QStringList({"取消", "否", "是"}));
    // No parent was passed to message_box, so the active window must have been picked, which is
    // why the test waited for activation.
    EXPECT_EQ(parent, &asking);

    setlanguage("en.ini"); // no such file: the toolkit's own texts
    language_to_message_boxes();
}

} // namespace
