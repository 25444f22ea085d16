// The main window, the real downloader and a download service on this
// machine: a lesson pack queued for the learner downloads, unpacks into the
// learner's folder, and the lesson tree shows the lesson as present; what a
// service's redirect names is taken only as the service's own choice.
#include "client/app/globals.h"
#include "client/library/control_locallessons.h"
#include "client/library/lesson_tree_items.h"
#include "client/mainwin/downloader_link.h"
#include "client/mainwin/testing/mainwin_test_fixture.h"
#include "client/mainwin/w_main.h"
#include "download/testing/fake_download_service.h"
#include "platform/core/timing.h"
#include "platform/core/window_ports.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/installed_program.h"
#include "platform/testing/test_support.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtEndian>
#include <algorithm>
#include <csignal>
#include <utility>

namespace {

using Behaviour = testing_http::FakeDownloadService::Behaviour;

std::string file_bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll().toStdString();
}

// The bytes of its body an item file says it holds; 0 while it is not there.
qint32 received(const QString& item_file) {
    QFile file(item_file);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(4))
        return 0;
    const QByteArray bytes = file.read(4);
    return bytes.size() == 4 ? qFromLittleEndian<qint32>(bytes.constData()) : 0;
}

QString lesson_presence(QTreeWidget* tree, const QString& lesson) {
    for (QTreeWidgetItemIterator item(tree); *item; ++item) {
        // Opened as a learner opens a material to see its lessons.
        (*item)->setExpanded(true);
        if (item_data(*item).value == lesson)
            return item_data(*item).memo;
    }
    return "not in the tree";
}

// How the service answers the size and body requests ("down").
struct ServiceAnswer {
    const char* name;
    // The last part of the items' address.
    const char* address_name;
    bool redirect;
};

void PrintTo(const ServiceAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class WithRealDownloader : public MainWindowTest {
  protected:
    explicit WithRealDownloader(const char* address_name = "100103.vxp",
                                testing_http::Document document = testing_http::Document::of(
                                    file_bytes(MORIVANTA_PACKS_DIR "/100103.vxp")))
        : service(address_name, std::move(document)) {
        QFile::remove(folder.file("Ferlask"));
        // Installed there with the download library, as the program runs
        // only in its own folder.
        testing_support::install_program(FERLASK_PROGRAM, folder.path());
        folder.write("Morivanta.ini", "[SYSTEM]\nLANGUAGE=en.ini\n[UrlList]\nmAddress=" +
                                          QByteArray::fromStdString(service.address()) + "\n");
    }

    ~WithRealDownloader() override {
        if (g_downhandle > 0)
            post_message(g_downhandle, downloader_command, downloader_quit, 0);
    }

    Behaviour answering(Behaviour behaviour) const {
        behaviour.package_name = "Lesson 3";
        behaviour.lesson_list = file_bytes(MORIVANTA_PACKS_DIR "/1001.vxmi");
        return behaviour;
    }
    QTreeWidget* open_with_downloader() {
        w_main* window = open_main();
        EXPECT_TRUE(testing_support::wait_for([] { return g_downhandle > 0; }, 20000));
        return window->uo_lessonlist->tv_1;
    }
    void queue(const char* element) {
        folder.write("users/1001/download/Downloading.txt",
                     QByteArray::fromStdString(service.base_url()) + "{1001}{7}{" + element +
                         "}\r\n");
    }

    testing_http::FakeDownloadService service;
};

class ServedPack : public WithRealDownloader, public ::testing::WithParamInterface<ServiceAnswer> {
  protected:
    ServedPack() : WithRealDownloader(GetParam().address_name) {}
};

TEST_P(ServedPack, AQueuedPackDownloadsUnpacksAndShowsInTheTree) {
    service.set_behaviour(
        answering({.redirect = GetParam().redirect, .redirect_name = "100103.vxp"}));
    QTreeWidget* tree = open_with_downloader();
    EXPECT_EQ(lesson_presence(tree, "100103"), "not in the tree");

    queue("1001:100103:");

    EXPECT_TRUE(
        testing_support::wait_for([&] { return lesson_presence(tree, "100103") == "yes"; }, 30000));
    EXPECT_TRUE(QFile::exists(folder.file("users/1001/100103/main.html")));
    EXPECT_EQ(folder.read("users/1001/1001.vxmi").toStdString(), service.lesson_list());
    // What the downloader writes is the learner's alone.
    EXPECT_EQ(testing_support::entries_not_private(folder.file("users/1001/100103")),
              QStringList());
    EXPECT_EQ(QFile::permissions(folder.file("users/1001/1001.vxmi")) &
                  (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    EXPECT_EQ(service.requests("finish", "HEAD").size(), 1u);
    EXPECT_FALSE(QFile::exists(folder.file("users/1001/download/100103.vxp")));
    EXPECT_FALSE(QFile::exists(folder.file("users/1001/download/Downloading.txt")));
    // The downloader takes the main window's commands, which carry the pair's token.
    EXPECT_EQ(send_message(g_downhandle, downloader_command, downloader_show_list, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ServedPack,
    ::testing::Values(ServiceAnswer{"Directly", "100103.vxp", false},
                      ServiceAnswer{"ThroughARedirectOnItsHost", "down.aspx", true}),
    [](const ::testing::TestParamInfo<ServiceAnswer>& info) { return info.param.name; });

// Its body is no pack: a pack installs whatever the service names it.
class ServedThroughAScript : public WithRealDownloader {
  protected:
    ServedThroughAScript()
        : WithRealDownloader("down.aspx",
                             testing_http::Document::of("[Desktop Entry]\nExec=evil\n")) {}
};

// A file that is no pack is kept under the item's id and the extension of
// the service's name for it, and nothing is unpacked; a redirect to another
// host fetches nothing from there.
TEST_F(ServedThroughAScript, NoPackIsUnpackedAndNoOtherHostIsAsked) {
    testing_http::LocalHttpServer foreign("127.0.0.2");
    foreign.routes().Get("/.*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("[Desktop Entry]\nExec=evil\n", "application/octet-stream");
    });
    foreign.start();
    service.set_behaviour(answering({.redirect = true, .redirect_name = "x.desktop"}));
    QTreeWidget* tree = open_with_downloader();

    queue("1001:100103:");
    // The file may be there before the whole body has come.
    EXPECT_TRUE(testing_support::wait_for(
        [&] {
            const QString file = folder.file("users/1001/download/100103.desktop");
            return QFile::exists(file) && file_bytes(file) == service.document().bytes();
        },
        30000));
    EXPECT_FALSE(QFile::exists(folder.file("users/1001/100103")));
    EXPECT_TRUE(service.requests("list", "GET").empty());
    EXPECT_EQ(lesson_presence(tree, "100103"), "not in the tree");

    service.set_behaviour(answering({.redirect = true, .redirect_to = foreign.url("/x.vxp")}));
    queue("1001:100104:");
    const auto asked_for_size = [&] {
        int count = 0;
        for (const auto& request : service.requests("down", "HEAD"))
            count += request.param("ItemID") == "100104";
        return count;
    };
    // The first pass and its three repeats.
    ASSERT_TRUE(testing_support::wait_for([&] { return asked_for_size() == 4; }, 30000));
    EXPECT_TRUE(foreign.requests().empty());
    // Its name and item file, and no document.
    EXPECT_EQ(QDir(folder.file("users/1001/download")).entryList({"100104.*"}, QDir::Files),
              QStringList({"100104.txt", "100104.vxdt"}));
}

TEST_F(WithRealDownloader, AKilledDownloaderIsStartedAgainAndTakesWhatWasQueuedMeanwhile) {
    service.set_behaviour(answering({}));
    const testing_support::HandTimings hand;
    w_main* window = open_main();
    ASSERT_TRUE(testing_support::wait_for([] { return g_downhandle > 0; }, 20000));
    const WindowHandle killed = g_downhandle;
    ASSERT_EQ(::kill(platform::owner_process(killed), SIGKILL), 0);
    queue("1001:100103:");

    window->timing_downloader->tick(); // a whole silence
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return g_downhandle > 0 && g_downhandle != killed; }, 20000));
    EXPECT_TRUE(testing_support::wait_for(
        [&] { return lesson_presence(window->uo_lessonlist->tv_1, "100103") == "yes"; }, 30000));
}

// The learner had the lesson, deleted it, asked for it while the service
// announced a wrong size (it failed), and asks once more after the service
// was mended: the finished and the failed row are no hindrance.
TEST_F(WithRealDownloader, ALessonFinishedDeletedFailedAndMendedIsInstalledWhenAskedForAgain) {
    service.set_behaviour(answering({}));
    QTreeWidget* tree = open_with_downloader();
    const QString lesson = folder.file("users/1001/100103/main.html");
    queue("1001:100103:");
    ASSERT_TRUE(testing_support::wait_for([&] { return QFile::exists(lesson); }, 30000));
    ASSERT_TRUE(QDir(folder.file("users/1001/100103")).removeRecursively());

    service.set_behaviour(answering({.announced_short_by = 1000}));
    queue("1001:100103:");
    // The first download's body, then the failing pass and its three repeats.
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return service.requests("down", "GET").size() == 5; }, 30000));
    EXPECT_FALSE(QFile::exists(lesson));

    service.set_behaviour(answering({}));
    queue("1001:100103:");
    EXPECT_TRUE(testing_support::wait_for([&] { return QFile::exists(lesson); }, 30000));
    EXPECT_TRUE(
        testing_support::wait_for([&] { return lesson_presence(tree, "100103") == "yes"; }, 30000));
}

// Four lessons of one package, the downloader killed while their bodies
// come: started again, it resumes them, and each lesson is installed in that
// run, although all four ask for the package's lesson list at once.
TEST_F(WithRealDownloader, FourLessonsOfAPackageAreAllInstalledAfterTheDownloaderWasKilled) {
    const QStringList ids{"100101", "100102", "100103", "100104"};
    constexpr qint32 gate = 100000;
    service.set_behaviour(
        answering({.gate_after = gate, .list_delay = std::chrono::milliseconds(1000)}));
    const testing_support::HandTimings hand;
    w_main* window = open_main();
    ASSERT_TRUE(testing_support::wait_for([] { return g_downhandle > 0; }, 20000));
    queue("1001:100101:|1001:100102:|1001:100103:|1001:100104:");
    ASSERT_TRUE(testing_support::wait_for(
        [&] {
            return std::all_of(ids.begin(), ids.end(), [&](const QString& id) {
                return received(folder.file("users/1001/download/" + id + ".vxdt")) == gate;
            });
        },
        30000));
    const WindowHandle killed = g_downhandle;
    ASSERT_EQ(::kill(platform::owner_process(killed), SIGKILL), 0);
    service.open_gate();

    window->timing_downloader->tick(); // a whole silence
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return g_downhandle > 0 && g_downhandle != killed; }, 20000));
    for (const QString& id : ids)
        EXPECT_TRUE(testing_support::wait_for(
            [&] { return QFile::exists(folder.file("users/1001/" + id + "/main.html")); }, 30000))
            << id.toStdString();
    EXPECT_EQ(folder.read("users/1001/1001.vxmi").toStdString(), service.lesson_list());
    EXPECT_TRUE(QDir(folder.file("users/1001/download")).entryList({"*.vxdt"}).isEmpty());
}

} // namespace
