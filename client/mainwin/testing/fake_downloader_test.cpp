#include "download/ferlask/downloader_messages.h"
#include "platform/core/process_start.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A main window's side of the messages, as plain as it can be: it keeps the
// downloader's handle, answers beats while `answering`, and records the
// notifications.
class MainWindowSide {
  public:
    MainWindowSide() { port.accept_messages_with(token); }

    bool start_downloader() {
        // Seven fields separated by tabs, the second one empty. The downloader reads the handle
        // from the third and exits with 2 if the count differs.
        const QString argument = QStringLiteral("u7\t\t%1\tusers/u7/download/\tusers/u7/download/"
                                                "\tusers/u7/\t2.1")
                                     .arg(port.handle());
        return start_program_with_input(QStringLiteral(FAKE_DOWNLOADER_PROGRAM), {argument},
                                        folder.path(), "cipher\n" + token + '\n');
    }

    QByteArray log() const {
        QFile file(folder.filePath(QStringLiteral("fake_downloader.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The newline completes the order, as the downloader leaves an unfinished line for its next
    // read.
    void order(const QByteArray& line) {
        QFile file(folder.filePath(QStringLiteral("fake_downloader.do")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(line + '\n');
    }

    // The added newline makes the end of the line count, so "returned 1" does not match "returned
    // 11".
    bool logged(const QByteArray& line) {
        return testing_support::wait_for([&] { return log().contains(line + '\n'); }, 20000);
    }

    QTemporaryDir folder;
    const QByteArray token = new_message_token();
    QObject window;
    bool answering = true;
    WindowHandle downloader = 0;
    std::vector<std::uintptr_t> notifications;
    // Declared last, so that the members its handler uses are built before it and destroyed after
    // it.
    platform::WindowPort port{&window, [this](unsigned message, std::uintptr_t w, std::intptr_t l) {
                                  if (message != downloader_notification)
                                      return 0L;
                                  notifications.push_back(w);
                                  if (w == downloader_started) {
                                      downloader = WindowHandle(l);
                                      set_message_token(downloader, token);
                                  } else if (w == downloader_heartbeat && answering) {
                                      post_message(downloader, downloader_command,
                                                   downloader_heartbeat_answer, 0);
                                  }
                                  // Adding 10 to the code gives each notification its own result:
                                  // 1 is answered with 11, 3 with 13 and 0 with 10, and the tests
                                  // look for these in the log.
                                  return 10L + long(w);
                              }};
};

TEST(FakeDownloader, ReportsItsWindowAndObeysTheMainWindow) {
    MainWindowSide main;
    ASSERT_TRUE(main.start_downloader());
    ASSERT_TRUE(testing_support::wait_for([&] { return main.downloader > 0; }, 20000));
    // The handle is set inside the handler, before the downloader gets its result and logs it, so
    // this line needs a wait of its own.
    EXPECT_TRUE(main.logged("send 1 returned 11"));
    EXPECT_TRUE(main.log().startsWith("arguments u7\t\t" + QByteArray::number(main.port.handle()) +
                                      "\tusers/u7/download/\tusers/u7/download/\tusers/u7/\t2.1\n"
                                      "password cipher\ntoken " +
                                      main.token + '\n'));

    main.order("report pack on 1");
    // A beat would otherwise put lines between the pairs that are matched as neighbours below.
    main.order("stop beating");
    ASSERT_TRUE(main.logged("waiting for command 1"));
    ASSERT_TRUE(main.logged("beats stopped"));
    // While this call waits for its answer the downloader sends notification 3 back, so this side
    // must handle a message in the middle of its own send.
    EXPECT_EQ(send_message(main.downloader, downloader_command, downloader_show_list, 0), 0);
    EXPECT_TRUE(main.logged("command 1\nsend 3 returned 13")) << main.log().constData();
    EXPECT_TRUE(post_message(main.downloader, downloader_command, downloader_quit, 0));
    EXPECT_TRUE(main.logged("command 5\nexit"));
    // Command 5 exits without a notification, so the pack report stays the last one.
    EXPECT_EQ(main.notifications.back(), downloader_installed);
}

TEST(FakeDownloader, ReportsAPackAndClosesWhenTheTestSays) {
    MainWindowSide main;
    ASSERT_TRUE(main.start_downloader());
    ASSERT_TRUE(testing_support::wait_for([&] { return main.downloader > 0; }, 20000));
    // Both orders go in one write, so they can be obeyed in one pass and their log lines stand
    // together.
    main.order("report pack\nclose");
    EXPECT_TRUE(main.logged("send 3 returned 13\nsend 0 returned 10\nexit"));
}

TEST(FakeDownloader, GivesUpAfterSixUnansweredBeats) {
    // Set before the start, because the new process inherits the environment of that moment.
    const testing_support::ScopedEnvironment fast_beats("FAKE_DOWNLOADER_BEAT_MS", "20");
    MainWindowSide main;
    main.answering = false;
    ASSERT_TRUE(main.start_downloader());
    // Six beats raise the unanswered count from 0 to 6; the seventh tick finds the limit reached
    // and sends the closing notification instead of a beat.
    EXPECT_TRUE(main.logged("beat\nbeat\nbeat\nbeat\nbeat\nbeat\nsend 0 returned 10\nexit"));
}

} // namespace
