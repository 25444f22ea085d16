/*
 * Prepares and clears the surroundings of the main window's tests. The constructor points the
 * registry at a file in the test's folder, writes the English texts, sets the service address and
 * the current user, and puts an argument recorder in the downloader's place. Tests then open the
 * window through open_main and read the recorded arguments back. The destructor removes the
 * windows while the folder still exists.
 */
#include "client/mainwin/testing/mainwin_test_fixture.h"

#include "client/app/user_services.h"
#include "client/homepage/wv_homepage.h"
#include "client/mainwin/w_main.h"
#include "client/users/local_users.h"
#include "platform/testing/event_wait.h"
#include "platform/widgets/window.h"

#include <QApplication>
#include <QFile>
#include <QTest>

MainWindowTest::MainWindowTest()
    : registry("MORIVANTA_REGISTRY", (folder.path() + "registry.ini").toUtf8()) {
    folder.write("language/en.ini",
                 "[WMAIN]\nWMAIN_TITLE=Main\nmsgtHint=Hint\nmsgqLogout=Log out?\n"
                 "msgtError=Error\nmsgcNotDownmodel=No downloader\ntabLocallesson=Lessons\n"
                 "msgcDownloaderStopped=Downloads stopped\n"
                 "tabDownLesson=Download\ntabToolbox=Tools\ntabVouchRes=Resources\n"
                 "tabToolbox_down=More tools\nmnFile=&File!\nmnfLogout=Log out\nmnfExit=Quit\n"
                 "mnEdit=&Edit!\nmneOption=Settings\nmnView=&View!\nmnvDownstate=Downloads\n"
                 "mnvDownDir=Download folder\nmnHelp=&Help!\nmnhAbout=About us\n"
                 "[WINDOW]\npbtClose=Close\npbtMax=Maximise\npbtMin=Minimise\n");
    g_curlanguageinifille = "en.ini";
    g_webhttpaddr = "http://service.test/";
    QFile::copy(RECORD_ARGUMENTS_PROGRAM, folder.file("Ferlask"));
    // The "&" in the password shows whether an address built from it was percent-encoded.
    setcuruserinfo("1001", "ENC&pw", "L1", "Student");
}

MainWindowTest::~MainWindowTest() {
    delete global_window<w_main>();
    delete global_window<wv_homepage>();
    // deleteLater keeps the pointers in this list valid during the loop, even where one window
    // owns another.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isWindow())
            window->deleteLater();
    QApplication::processEvents();
    set_login_opener(nullptr);
}

w_main* MainWindowTest::open_main(bool online) {
    // Set before the window opens, so that it starts with this state.
    setonlinestate(online);
    w_main* window = window_open<w_main>();
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
}

void MainWindowTest::write_registry(const QByteArray& text) {
    folder.write("registry.ini", text);
}

QStringList MainWindowTest::downloader_arguments() {
    if (!testing_support::wait_for([&] { return QFile::exists(folder.file("arguments.txt")); }))
        return {};
    // Skipping empty parts drops the blank after the last newline, but also any argument that is
    // itself empty.
    return QString::fromUtf8(folder.read("arguments.txt")).split('\n', Qt::SkipEmptyParts);
}
