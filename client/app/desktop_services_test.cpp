#include "client/app/app_test_fixture.h"
#include "client/app/desktop_services.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/shell.h"
#include "platform/testing/recording_opener.h"
#include "platform/units.h"

#include <QUrl>
#include <QWidget>

namespace {

using DesktopServices = AppFolderTest;

TEST_F(DesktopServices, HintSoundByNameInAnyCase) {
    testing_support::RecordingSounds sounds;
    soundhint("RecStart");
    soundhint("");
    soundhint("other");
    // The hint is handed over even when its file is missing, and the
    // desktop's default sound stands in for it.
    EXPECT_EQ(sounds.played(), QStringList{folder.file("sound/recstart.wav")});
    EXPECT_EQ(sounds.beeps(), 1);
    folder.write("sound/recstart.wav", "RIFF");
    soundhint("recstart");
    EXPECT_EQ(sounds.played().size(), 2);
    EXPECT_EQ(sounds.beeps(), 1);
}

TEST_F(DesktopServices, SoundPlayOnlyForExistingFiles) {
    testing_support::RecordingSounds sounds;
    soundplay("nwgame/right.wav");
    EXPECT_TRUE(sounds.played().isEmpty());
    EXPECT_EQ(sounds.beeps(), 0);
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
    create_directory(folder.file("users/wang/download/"));
    EXPECT_EQ(openfolder(folder.file("users/wang/download/")), shell_success);
    EXPECT_EQ(of_openurl("http://example.org/buy?id=3"), shell_success);
    EXPECT_EQ(openfolder(folder.file("missing/")), shell_file_not_found);
    EXPECT_EQ(of_openurl(folder.file("missing/")), shell_file_not_found);
    EXPECT_EQ(of_openurl("javascript:alert(1)"), shell_no_association);
    EXPECT_EQ(openfolder("--version"), shell_file_not_found);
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
    set_unit_geometry(window, {0, 0, screen_w, screen_h - 160});
    setwin_center(&window);
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    set_unit_geometry(window, {0, 0, 1641, 2180});
    setwin_center(&window);
    setwin_center(&window);
    const UnitRect placed = unit_geometry(window);
    EXPECT_NEAR(placed.x, screen_w - 1641, 5);
    EXPECT_EQ(placed.y, screen_h - 2180 - 160);
    EXPECT_THROW(setwin_center(nullptr), platform::RuntimeError);
}

} // namespace
