/*
 * Checks the small-tools box from the gathering of its entries to what a double click opens. The
 * fixture writes a scratch registry and a folder of tool files that mix entries to list with
 * entries to skip. Some tests call the append functions directly, others fill a real box and click
 * its list. A recording opener takes the addresses that would go to the desktop, so a test can
 * tell an opened link from a program started directly.
 */
#include "client/app/globals.h"
#include "client/mainwin/control_toolsbox.h"
#include "client/mainwin/small_tools.h"
#include "client/mainwin/testing/mainwin_test_fixture.h"
#include "client/notebook/wf_syntaxlibrary.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/recording_opener.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace {

// Holds five registry subkeys and five tool files, of which two each qualify. Dict and a_web are
// fully described, while Bare and b_plain carry just what is needed to be listed, so they show the
// fallbacks. A test that needs another registry calls write_registry again before it fills the
// box.
class SmallTools : public MainWindowTest {
  protected:
    SmallTools() {
        write_registry("[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Dict]\n"
                       "PlatformChild=1\nName=Dictionary\nIcon=/icons/dict.png\n"
                       "ExePath=/opt/dict/run\nPath=/opt/dict/\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Bare]\nPlatformChild=1\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\No]\nPlatformChild=0\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Yes]\nPlatformChild=yes\n"
                       "[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Missing]\nName=Nothing\n");
        folder.write("Resource/smalltools/a_web.ini",
                     "[INFO]\nTYPE=URL\nNAME=Web tool\nICO=web.png\nURL=http://tools.test/a\n");
        folder.write("Resource/smalltools/b_plain.ini", "[INFO]\nTYPE=Url\n");
        folder.write("Resource/smalltools/c_exe.ini", "[INFO]\nTYPE=exe\nNAME=Program\n");
        folder.write("Resource/smalltools/d_none.ini", "[INFO]\nNAME=No type\n");
        folder.write("Resource/smalltools/[skipped].ini", "[INFO]\nTYPE=url\nNAME=Skipped\n");
    }

    // Shows the box and fills it as the main window does.
    static void show_filled(control_toolsbox& box) {
        box.resize(400, 300);
        box.show();
        // A failed ASSERT leaves this helper but not the calling test, which then goes on with a
        // box that may be empty.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        ASSERT_EQ(box.initializtion_smalltools(), 1);
    }

    // Double-clicks the icon of `row`, once the list has placed it.
    static void double_click(QListWidget* list, int row) {
        // Until the item has a valid rectangle its centre is no usable click position.
        EXPECT_TRUE(testing_support::wait_for(
            [&] { return list->visualItemRect(list->item(row)).isValid(); }));
        const QPoint icon = list->visualItemRect(list->item(row)).center();
        // visualItemRect is in viewport coordinates, so the clicks go to the viewport and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, icon);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, icon);
    }
};

TEST_F(SmallTools, RegisteredProgramsComeFirstThenTheWebToolsOfTheFiles) {
    std::vector<small_tool> tools;
    ASSERT_EQ(append_registry_tools(tools), 1);
    ASSERT_EQ(append_file_tools(folder.file("Resource/smalltools/"), tools), 1);

    // Dict and Bare pass, while No, Yes and Missing lack the exact "1"; a_web and b_plain pass,
    // while c_exe and d_none have the wrong type or none and [skipped] is dropped by its name.
    // That makes 2 + 2 = 4.
    ASSERT_EQ(tools.size(), 4u);
    // Dictionary stands before Bare because registry tools keep the order of the listing and are
    // not sorted by name.
    EXPECT_EQ(tools[0].label, "Dictionary");
    EXPECT_EQ(tools[0].picture, "/icons/dict.png");
    EXPECT_EQ(tools[0].data.m_exepath, "/opt/dict/run");
    EXPECT_EQ(tools[0].data.m_path, "/opt/dict/");
    EXPECT_EQ(tools[0].data.m_type, "exe");
    // Named by its subkey, with the default picture and nothing to start.
    EXPECT_EQ(tools[1].label, "Bare");
    EXPECT_EQ(tools[1].picture, default_tool_picture());
    EXPECT_EQ(tools[1].data.m_exepath, "");
    EXPECT_EQ(tools[1].data.m_type, "exe");

    EXPECT_EQ(tools[2].label, "Web tool");
    EXPECT_EQ(tools[2].picture, folder.file("Resource/smalltools/web.png"));
    EXPECT_EQ(tools[2].data.m_exepath, "http://tools.test/a");
    EXPECT_EQ(tools[2].data.m_type, "url");
    // No name, no picture (not the default one), no address.
    EXPECT_EQ(tools[3].label, "");
    EXPECT_EQ(tools[3].picture, folder.file("Resource/smalltools/"));
    EXPECT_EQ(tools[3].data.m_exepath, "");
}

TEST_F(SmallTools, WithoutTheMakerKeyNothingIsListedNotEvenTheFiles) {
    write_registry("[HKEY_LOCAL_MACHINE\\Software\\Other\\Dict]\nPlatformChild=1\n");
    control_toolsbox box(nullptr);
    // The new registry has no maker key, so the listing fails and the box stops before it reads
    // the two web tools that are still in the folder.
    EXPECT_EQ(box.initializtion_smalltools(), -1);
    EXPECT_EQ(box.m_lv_1->count(), 0);
}

TEST_F(SmallTools, AMakerKeyWithoutSubkeysStillLetsTheFilesBeRead) {
    // The key exists with a value of its own but no subkeys, so the listing succeeds with nothing
    // in it and the files supply both entries.
    write_registry("[HKEY_LOCAL_MACHINE\\Software\\Morivanta]\nVersion=2.1\n");
    control_toolsbox box(nullptr);
    EXPECT_EQ(box.initializtion_smalltools(), 1);
    EXPECT_EQ(box.m_lv_1->count(), 2);
}

TEST_F(SmallTools, TheBoxListsEveryToolAndOpensTheOneDoubleClicked) {
    testing_support::RecordingOpener opener;
    control_toolsbox box(nullptr);
    show_filled(box);
    QStringList labels;
    for (int i = 0; i < box.m_lv_1->count(); ++i)
        labels << box.m_lv_1->item(i)->text();
    EXPECT_EQ(labels, QStringList({"Dictionary", "Bare", "Web tool", ""}));

    // Row 2 is the first web tool, after the two registered programs.
    double_click(box.m_lv_1, 2);
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(opener.opened()[0], QUrl("http://tools.test/a"));

    // A program that is not there opens nothing; the box stays as it was.
    double_click(box.m_lv_1, 0);
    // The count is still the 1 left by the web tool, so this double click added nothing.
    EXPECT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(box.m_lv_1->count(), 4);
}

TEST_F(SmallTools, TheClientsOwnEntryOpensTheNotebookWindowOfItsOwn) {
    g_currentuser.mid = "learner";
    control_toolsbox box(nullptr);
    box.initializtion_selftools();
    ASSERT_EQ(box.m_lv_1->count(), 1);
    EXPECT_EQ(box.m_lv_1->item(0)->text(), "我的语法库");
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    double_click(box.m_lv_1, 0);
    wf_syntaxlibrary* notebook = global_window<wf_syntaxlibrary>();
    ASSERT_TRUE(notebook);
    // Without a parent the notebook is not destroyed along with the box.
    EXPECT_EQ(notebook->parentWidget(), nullptr);
    notebook->close();
}

TEST_F(SmallTools, ARegisteredProgramStartsInItsStartFolder) {
    // A small program that leaves a file in the folder it runs in.
    folder.write("tools/writer", "#!/bin/sh\necho started > started.txt\n");
    const QString program = folder.file("tools/writer");
    // Without the execute permission open_program_tool would hand the script to the desktop
    // instead of starting it.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir().mkpath(folder.file("work")));
    // Path differs from the folder that holds the program, so the place where started.txt turns up
    // shows which of the two was the current folder.
    write_registry("[HKEY_LOCAL_MACHINE\\Software\\Morivanta\\Writer]\nPlatformChild=1\nExePath=" +
                   program.toUtf8() + "\nPath=" + folder.file("work/").toUtf8() + "\n");
    testing_support::RecordingOpener opener;
    control_toolsbox box(nullptr);
    show_filled(box);
    double_click(box.m_lv_1, 0);
    // The script runs as a process of its own, so its file may appear some time after the double
    // click.
    EXPECT_TRUE(
        testing_support::wait_for([&] { return QFile::exists(folder.file("work/started.txt")); }));
    EXPECT_FALSE(QFile::exists(folder.file("tools/started.txt")));
    // The opener stays empty because the program was started directly and did not go through the
    // desktop.
    EXPECT_TRUE(opener.opened().isEmpty());
}

TEST_F(SmallTools, TheLinkOpensTheServicesSmallToolsPageAndSitsAtTheBottomRight) {
    testing_support::RecordingOpener opener;
    control_toolsbox box(nullptr);
    box.set_unit_size(1600, 1200);
    box.languagechanged();
    EXPECT_TRUE(box.shl_1->text().contains("More tools"));
    const UnitRect link = unit_geometry(*box.shl_1);
    // Widget geometry is in whole pixels, so values read back in layout units can be a few units
    // off.
    EXPECT_NEAR(link.x + link.width, 1600 - 20, 5);
    EXPECT_NEAR(link.y + link.height, 1200 - 10, 4);
    EXPECT_NEAR(unit_geometry(*box.m_lv_1).height, link.y, 4);
    // Emitting the signal stands for a click and avoids having to find the link's text on the
    // label.
    emit box.shl_1->linkActivated("#");
    ASSERT_EQ(opener.opened().size(), 1);
    EXPECT_EQ(opener.opened()[0], QUrl("http://service.test/web/SmallTools.aspx"));
}

} // namespace
