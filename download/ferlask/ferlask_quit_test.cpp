#include "download/ferlask/downloader_messages.h"
#include "download/item_file.h"
#include "download/source_line.h"
#include "platform/core/window_messages.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/installed_program.h"
#include "platform/testing/silent_server.h"
#include "platform/testing/test_support.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// The main program's side: it takes the downloader's start and keeps its
// window handle.
class MainProgram {
  public:
    MainProgram()
        : port_(new platform::WindowPort(
              &window_,
              [this](unsigned message, std::uintptr_t wparam, std::intptr_t lparam) -> long {
                  if (message == downloader_notification && wparam == downloader_started)
                      downloader_ = WindowHandle(lparam);
                  return 0;
              })) {
        port_->accept_messages_with(token_);
    }
    WindowHandle handle() const { return port_->handle(); }
    QByteArray token() const { return token_; }
    WindowHandle downloader() const { return downloader_; }
    void tell_downloader(unsigned command) {
        set_message_token(downloader_, token_);
        post_message(downloader_, downloader_command, command, 0);
    }

  private:
    QObject window_;
    const QByteArray token_ = new_message_token();
    platform::WindowPort* port_;
    WindowHandle downloader_ = 0;
};

// The main program closes the downloader while a download it restored at
// its start waits on a service that never answers: it ends at once with
// status 0, within the download library's bound, its connection closed.
TEST(DownloaderQuit, TheMainProgramsCloseEndsItDuringASilentRequest) {
    testing_support::ScratchFolder scratch;
    testing_support::SilentServer service;
    scratch.write("Morivanta.ini",
                  QByteArray::fromStdString("[UrlList]\nmAddress=" + service.address() + "\n"));
    const std::string tpath = scratch.file("users/u1/download/").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(tpath)));
    const drovane::SourceLine line =
        drovane::parse_source_line("http://" + service.address() + "/a.vxp{u1}{7}{p:i1:}");
    ASSERT_EQ(line.elements.size(), 1u);
    ASSERT_FALSE(drovane::ItemFile::create(tpath, line.url, line.elements[0]).empty());

    MainProgram main_program;
    QProcess downloader;
    downloader.setWorkingDirectory(scratch.path());
    downloader.setProcessChannelMode(QProcess::ForwardedChannels);
    downloader.start(testing_support::install_program(FERLASK_PROGRAM, scratch.path()),
                     {QStringList{"u1", "", QString::number(main_program.handle()),
                                  "users/u1/download/", "users/u1/download/", "users/u1/", "2.1"}
                          .join(u'\t')});
    downloader.write("\n" + main_program.token() + "\n");
    downloader.closeWriteChannel();
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return service.open() == 1 && main_program.downloader() > 0; }, 20000));

    QElapsedTimer ending;
    ending.start();
    main_program.tell_downloader(downloader_quit);
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return downloader.state() == QProcess::NotRunning; }, 20000));
    // The library waits two seconds at most for its item threads; the rest
    // is room for a loaded machine.
    EXPECT_LT(ending.elapsed(), 6000);
    EXPECT_EQ(downloader.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(downloader.exitCode(), 0);
    EXPECT_TRUE(testing_support::wait_for([&] { return service.open() == 0; }));
    EXPECT_EQ(service.accepted(), 1);
    // The item file stays for the next start.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(tpath) + "i1.vxdt"));
}

} // namespace
