// The main window, the real downloader and a download service on this
// machine: a lesson pack queued for the learner downloads, unpacks into the
// learner's folder, and the lesson tree shows the lesson as present.
#include "client/app/globals.h"
#include "client/library/control_locallessons.h"
#include "client/library/lesson_tree_items.h"
#include "client/mainwin/downloader_link.h"
#include "client/mainwin/mainwin_test_fixture.h"
#include "client/mainwin/w_main.h"
#include "download/testing/fake_download_service.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"
#include "platform/timing.h"
#include "platform/window_ports.h"

#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <csignal>

namespace {

std::string file_bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

QString lesson_presence(QTreeWidget* tree, const QString& lesson) {
    for (QTreeWidgetItemIterator item(tree); *item; ++item) {
        if (item_data(*item).value == lesson)
            return item_data(*item).memo;
    }
    return "not in the tree";
}

class WithRealDownloader : public MainWindowTest {
  protected:
    WithRealDownloader()
        : service("100103.vxp",
                  testing_http::Document::of(file_bytes(MORIVANTA_PACKS_DIR "/100103.vxp"))) {
        QFile::remove(folder.file("Ferlask"));
        // A link, so the program finds the download library beside itself.
        QFile::link(FERLASK_PROGRAM, folder.file("Ferlask"));
        testing_http::FakeDownloadService::Behaviour behaviour;
        behaviour.package_name = "Lesson 3";
        behaviour.lesson_list = file_bytes(MORIVANTA_PACKS_DIR "/1001.vxmi");
        service.set_behaviour(behaviour);
        folder.write("Morivanta.ini", "[SYSTEM]\nLANGUAGE=en.ini\n[UrlList]\nmAddress=" +
                                          QByteArray::fromStdString(service.address()) + "\n");
        folder.write("users/1001/1001.vxmi", QByteArray::fromStdString(behaviour.lesson_list));
    }

    ~WithRealDownloader() override {
        if (g_downhandle > 0)
            post_message(g_downhandle, downloader_command, downloader_quit, 0);
    }

    testing_http::FakeDownloadService service;
};

TEST_F(WithRealDownloader, AQueuedPackDownloadsUnpacksAndShowsInTheTree) {
    w_main* window = open_main();
    ASSERT_TRUE(testing_support::wait_for([] { return g_downhandle > 0; }, 20000));
    QTreeWidget* tree = window->uo_lessonlist->tv_1;
    EXPECT_EQ(lesson_presence(tree, "100103"), "no");

    folder.write("users/1001/download/Downloading.txt",
                 QByteArray::fromStdString(service.base_url()) + "{1001}{7}{1001:100103:}\r\n");

    EXPECT_TRUE(
        testing_support::wait_for([&] { return lesson_presence(tree, "100103") == "yes"; }, 30000));
    EXPECT_TRUE(QFile::exists(folder.file("users/1001/100103/main.html")));
    EXPECT_FALSE(QFile::exists(folder.file("users/1001/download/100103.vxp")));
    EXPECT_FALSE(QFile::exists(folder.file("users/1001/download/Downloading.txt")));
    // The downloader takes the main window's commands, which carry the pair's token.
    EXPECT_EQ(send_message(g_downhandle, downloader_command, downloader_show_list, 0), 1);
}

TEST_F(WithRealDownloader, AKilledDownloaderIsStartedAgainAndTakesWhatWasQueuedMeanwhile) {
    const testing_support::HandTimings hand;
    w_main* window = open_main();
    ASSERT_TRUE(testing_support::wait_for([] { return g_downhandle > 0; }, 20000));
    const WindowHandle killed = g_downhandle;
    ASSERT_EQ(::kill(platform::owner_process(killed), SIGKILL), 0);
    folder.write("users/1001/download/Downloading.txt",
                 QByteArray::fromStdString(service.base_url()) + "{1001}{7}{1001:100103:}\r\n");

    for (int tick = 0; tick <= DownloaderWatch::silent_ticks_allowed; ++tick)
        window->timing_downloader->tick();
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return g_downhandle > 0 && g_downhandle != killed; }, 20000));
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return lesson_presence(window->uo_lessonlist->tv_1, "100103") == "yes"; }, 30000));
}

} // namespace
