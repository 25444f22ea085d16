/*
 * Tests the main window's side of the downloader messages without a second process. Each test
 * opens the window through the fixture; where a downloader is needed, a DownloaderWindow in the
 * same process lends its handle and records what arrives. Posted messages need the event loop to
 * run before they can be checked, while sent ones are handled before the call returns.
 */
#include "client/app/globals.h"
#include "client/library/control_locallessons.h"
#include "client/mainwin/downloader_link.h"
#include "client/mainwin/testing/mainwin_test_fixture.h"
#include "client/mainwin/w_main.h"
#include "client/mainwin/wm_main.h"
#include "platform/testing/event_wait.h"

#include <QApplication>
#include <QFile>
#include <vector>

namespace {

// A window of the downloader, in the test's own process: records what the
// main window posts and sends to it.
class DownloaderWindow {
  public:
    // Records each message and answers 0.
    DownloaderWindow()
        : port(&owner, [this](unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
              received.push_back({message, wparam, lparam});
              return 0L;
          }) {}
    struct Message {
        unsigned message;
        std::uintptr_t wparam;
        std::intptr_t lparam;
        // Compares all three fields, so an expected message must match in number, wparam and
        // lparam.
        bool operator==(const Message&) const = default;
    };
    WindowHandle handle() const { return port.handle(); }

    // Declared before port, so it is constructed before the port that is given its address, and
    // destroyed after it.
    QObject owner;
    platform::WindowPort port;
    std::vector<Message> received;
};

using Downloader = MainWindowTest;

TEST_F(Downloader, StartsWithTheSevenFieldsAndTheMainWindowsHandle) {
    // Set before the window opens, because the downloader's arguments are put together during
    // open().
    g_currentversionid = "2.1";
    w_main* window = open_main();
    const QStringList arguments = downloader_arguments();
    // The seven fields travel as one argument, separated by tabs; the second of them is empty
    // here.
    ASSERT_EQ(arguments.size(), 1);
    EXPECT_EQ(arguments[0].split('\t'),
              QStringList({"1001", "", QString::number(window->handle()), "users/1001/download/",
                           "users/1001/download/", "users/1001/", "2.1"}));
    // The password must not show on the command line, as it goes to the downloader's standard
    // input.
    EXPECT_FALSE(arguments[0].contains("ENC"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Downloader, AMissingProgramIsReportedAndTheWindowOpensAllTheSame) {
    // Removed before opening, so that startdownmodel() finds no file, shows its box and returns
    // without starting anything.
    QFile::remove(folder.file("Ferlask"));
    w_main* window = open_main();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Error");
    EXPECT_EQ(boxes.shown()[0].text, "No downloader");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->statetext(), "Online - 1001(Student)");
    EXPECT_EQ(g_downhandle, 0);
}

TEST_F(Downloader, NotificationsSetTheHandleAnswerTheHeartbeatAndRebuildTheTree) {
    DownloaderWindow downloader;
    w_main* window = open_main();
    const WindowHandle main_window = window->handle();

    // Posted, so it is handled only when processEvents() runs.
    post_message(main_window, downloader_notification, downloader_heartbeat, 0);
    QApplication::processEvents();
    EXPECT_TRUE(downloader.received.empty()); // no handle yet: not answered

    EXPECT_EQ(
        send_message(main_window, downloader_notification, downloader_started, downloader.handle()),
        0);
    EXPECT_EQ(g_downhandle, downloader.handle());
    post_message(main_window, downloader_notification, downloader_heartbeat, 0);
    EXPECT_TRUE(testing_support::wait_for([&] { return !downloader.received.empty(); }));
    EXPECT_EQ(downloader.received[0],
              (DownloaderWindow::Message{downloader_command, downloader_heartbeat_answer, 0}));

    // Counted as a difference, since opening the window has already built the tree.
    const int builds = window->uo_lessonlist->builds();
    send_message(main_window, downloader_notification, downloader_installed, 0);
    EXPECT_EQ(window->uo_lessonlist->builds(), builds + 1);

    // Where the downloader's hints must not go.
    const QRect place = window->frameGeometry();
    // The place comes back packed into the single number that a message can answer with; unpacking
    // it must give the same four values.
    const UnpackedPlace told = unpacked_place(
        send_message(main_window, downloader_notification, downloader_main_place, 0));
    EXPECT_EQ(QRect(told.x, told.y, told.width, told.height), place);

    // An unknown notification: its 77 must not be taken for a handle.
    send_message(main_window, downloader_notification, 55, 77);
    EXPECT_EQ(g_downhandle, downloader.handle());

    send_message(main_window, downloader_notification, downloader_closing, 0);
    EXPECT_EQ(g_downhandle, 0);
    // A start announced with handle 0 leaves the downloader unknown, so the heartbeat after it
    // gets no answer and the count stays at the one from before.
    send_message(main_window, downloader_notification, downloader_started, 0);
    post_message(main_window, downloader_notification, downloader_heartbeat, 0);
    QApplication::processEvents();
    EXPECT_EQ(downloader.received.size(), 1u);
}

TEST_F(Downloader, DownloadListIsAskedForOnlyWithAKnownHandle) {
    DownloaderWindow downloader;
    w_main* window = open_main();
    window->menu()->m_download->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(downloader.received.empty());

    // Set by hand in place of a downloader_started message.
    g_downhandle = downloader.handle();
    window->menu()->m_download->trigger();
    // Sent: handled before the menu's command returns.
    ASSERT_EQ(downloader.received.size(), 1u);
    EXPECT_EQ(downloader.received[0],
              (DownloaderWindow::Message{downloader_command, downloader_show_list, 0}));
}

TEST_F(Downloader, ClosingTellsAKnownDownloaderToQuit) {
    DownloaderWindow downloader;
    // The first round closes with no handle, the second with a known one.
    for (const bool known : {false, true}) {
        SCOPED_TRACE(known);
        g_downhandle = known ? downloader.handle() : 0;
        open_main()->close();
        // The window must be gone before the next round opens another.
        EXPECT_TRUE(testing_support::wait_for([&] { return global_window<w_main>() == nullptr; }));
        QApplication::processEvents();
    }
    // One message for both rounds together: none from the first, the quit from the second.
    ASSERT_EQ(downloader.received.size(), 1u);
    EXPECT_EQ(downloader.received[0],
              (DownloaderWindow::Message{downloader_command, downloader_quit, 0}));
}

} // namespace
