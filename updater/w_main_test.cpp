/*
 * Drives the updater's window through posted messages and button clicks, then checks what it
 * shows, what it asks of the engine and what it leaves on disk. The fixture points the program's
 * globals at a scratch folder and puts in a recording engine before a window opens, because the
 * window works from them while opening. That engine sends no messages, so its tests post each
 * state themselves. The last three tests put a working engine in its place and let a local service
 * drive the run.
 */
#include "updater/w_main.h"

#include "download/testing/fake_download_service.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/next_dialog.h"
#include "platform/testing/recording_opener.h"
#include "platform/testing/test_support.h"
#include "platform/widgets/tray_icon.h"
#include "updater/update_engine.h"
#include "updater/update_globals.h"
#include "updater/update_settings.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ScriptedMessageBoxes;

// Records the window's calls and plays a download that runs until stopped.
class RecordingEngine : public DownloadEngine {
  public:
    // Kept apart from the engine and shared with the fixture, since set_update_engine takes the
    // engine over: the calls stay readable after the engine itself is gone.
    struct Record {
        QStringList calls;
        bool running = false;
    };
    explicit RecordingEngine(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    int QoBindStateWindow(WindowHandle phandle) override {
        record_->calls << QStringLiteral("bind %1").arg(phandle ? "window" : "0");
        return 1;
    }
    int QoActionDownItem(const QString& m_url, const QString& m_tempfile,
                         const QString& m_outfile) override {
        record_->calls << QStringLiteral("action %1 %2 %3").arg(m_url, m_tempfile, m_outfile);
        record_->running = true;
        return 1;
    }
    // Knows two items: 7 is a package in the program folder, 8 a desktop entry in a folder below
    // it, and tests pick one by posting its index. Other indexes or info types give an empty
    // string. The names are joined without a separator, so g_currentdir must end in one.
    QString QoReadItemInfo(int ftype, unsigned itemindex) override {
        if (ftype != rd_ffileaddr)
            return {};
        if (itemindex == 7)
            return g_currentdir + QStringLiteral("setup.deb");
        return itemindex == 8 ? g_currentdir + QStringLiteral("fetched/evil.desktop") : QString();
    }
    int QoGetDownState() override { return record_->running ? 1 : 0; }
    int QoStopDownItem(int itemindex) override {
        record_->calls << QStringLiteral("stop %1").arg(itemindex);
        record_->running = false;
        return 1;
    }

  private:
    std::shared_ptr<Record> record_;
};

// The window keeps each text at state code + 1 and the keys count from 1, so the key number is the
// code + 2: code -1 reads m_strstate1 and code 5 reads m_strstate7. Keys from 8 on are left out,
// which is why codes 6, 7 and 9 show an empty text.
const QByteArray english =
    "[WMAIN]\n"
    "m_strstate1=Failed\nm_strstate2=Stopped\nm_strstate3=Downloading:\nm_strstate4=Paused\n"
    "m_strstate5=Finished\nm_strstate6=Connecting\nm_strstate7=Joining\n"
    "cb_1text=Hide\ncb_2text=Abort\ncb_3text=Retry\n"
    "strmsg_hint=Update\nstrmsg_questionupdate=Fetch the new version?\n"
    "strmsg_downfinished=The update is ready.\nstrmsg_refused=Not from the service.\n";
const QString service_host = QStringLiteral("127.0.0.1:8480");

class UpdaterWindowTest : public ::testing::Test {
  protected:
    // The tray is declared available whatever the machine has, as the window would otherwise show
    // itself on opening. The engine replaced here is kept for the destructor to put back.
    UpdaterWindowTest() {
        g_currentdir = scratch.path();
        g_curlanguageini = QStringLiteral("en.ini");
        g_downurl = QStringLiteral("http://") + service_host + QStringLiteral("/u/setup-2.deb");
        scratch.write(QStringLiteral("updater/en.ini"), english);
        set_service(service_host);
        previous_engine = set_update_engine(std::make_unique<RecordingEngine>(engine));
        platform::set_tray_available(true);
    }
    // The window goes before the engine is put back, so what it still does on its way out reaches
    // the engine of the test.
    ~UpdaterWindowTest() override {
        if (w_main* window = global_window<w_main>())
            delete window;
        set_update_engine(std::move(previous_engine));
        platform::set_tray_available(std::nullopt);
    }

    void set_service(const QString& host) const {
        scratch.write(QStringLiteral("Morivanta.ini"),
                      "[UrlList]\nmAddress=" + host.toUtf8() + "\n");
    }
    // Records the address in progress. The window asks its question only when this differs from
    // g_downurl or is missing.
    void set_record(const QString& url) const {
        scratch.write(QStringLiteral("updater/update.ini"),
                      "[LASTNOTE]\nURL=" + url.toUtf8() + "\n");
    }
    QString temp_file() const { return scratch.file(QStringLiteral("updater/temp/update.dat")); }
    // The first attempt and Retry share the temporary file and differ only in the folder for the
    // finished file: updater/temp/ on opening, updater/ on Retry.
    QString action(const QString& folder) const {
        return QStringLiteral("action %1 %2 %3").arg(g_downurl, temp_file(), scratch.file(folder));
    }

    // The window as the program opens it, past its question.
    w_main* open_window() {
        set_record(g_downurl);
        return window_open<w_main>();
    }
    // A posted message waits in the queue, so the events are processed here and callers can check
    // the window on the next line.
    void post(w_main* window, unsigned message, std::uintptr_t wparam, std::intptr_t lparam) {
        post_message(window->handle(), message, wparam, lparam);
        QCoreApplication::processEvents();
    }

    testing_support::ScratchFolder scratch;
    ScriptedMessageBoxes boxes;
    std::shared_ptr<RecordingEngine::Record> engine = std::make_shared<RecordingEngine::Record>();
    std::unique_ptr<DownloadEngine> previous_engine;
};

// No answer is scripted, and the asked cases still go on to fetch, so an unscripted question
// counts as Yes.
TEST_F(UpdaterWindowTest, TheSameAddressGoesOnAnotherIsAskedAboutAndYesStartsAfresh) {
    const struct {
        const char* name;
        std::optional<QString> record;
        bool asked;
    } cases[] = {
        {"the address in progress", g_downurl, false},
        {"another address", QStringLiteral("http://127.0.0.1:8480/u/old.deb"), true},
        {"no record", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(scratch.file(QStringLiteral("updater/update.ini")));
        if (c.record)
            set_record(*c.record);
        scratch.write(QStringLiteral("updater/temp/update.dat"), "part");
        engine->calls.clear();
        const std::size_t shown = boxes.shown().size();

        QPointer<w_main> window = window_open<w_main>();
        ASSERT_TRUE(window);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), g_maintitle);
        EXPECT_EQ(boxes.shown().size() - shown, c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes.shown().back().text, "Fetch the new version?");
            EXPECT_EQ(boxes.shown().back().buttons, MessageButtons::YesNo);
        }
        // The piece on disk belongs to the recorded address. It is kept for going on with the same
        // one and deleted when a different address, or none, was on record.
        EXPECT_EQ(QFile::exists(temp_file()), !c.asked);
        // The window is bound before the download is started, so that not even the first message
        // can be missed.
        EXPECT_EQ(engine->calls, QStringList({"bind window", action("updater/temp/")}));
        EXPECT_EQ(getinivalue("LASTNOTE", "URL"), g_downurl);
        EXPECT_EQ(window->tray_picture_name(), geticofile("main.ico"));
        delete window;
    }
}

// A refused address must stop the window before the question: the second case has a differing
// record too, yet the last box is the refusal. In both cases the record and the piece must come
// through untouched, so the earlier download can still be continued.
TEST_F(UpdaterWindowTest, NoToTheQuestionOrAForeignAddressEndsBeforeAnythingIsWrittenOrFetched) {
    const struct {
        const char* name;
        QString service;
        QString text;
    } cases[] = {
        {"the answer No", service_host, "Fetch the new version?"},
        {"an address off the service host", QStringLiteral("updates.example:80"),
         "Not from the service."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_service(c.service);
        set_record(QStringLiteral("http://127.0.0.1:8480/u/old.deb"));
        scratch.write(QStringLiteral("updater/temp/update.dat"), "part");
        boxes.answer_next(2);

        QPointer<w_main> window = window_open<w_main>();
        ASSERT_TRUE(testing_support::wait_for([&] { return window.isNull(); }));
        EXPECT_EQ(boxes.shown().back().text, c.text);
        EXPECT_EQ(getinivalue("LASTNOTE", "URL"), "http://127.0.0.1:8480/u/old.deb");
        EXPECT_EQ(scratch.read(QStringLiteral("updater/temp/update.dat")), "part");
        // Only fetches are looked for, as a binding may already be recorded. The calls are not
        // cleared between the cases, so the check covers the earlier one as well.
        EXPECT_TRUE(engine->calls.filter(QStringLiteral("action")).isEmpty());
    }
}

// The real boxes, with the buttons of the updater's own language files.
TEST_F(UpdaterWindowTest, TheQuestionAndTheNoticeHaveTheButtonsOfTheInterfaceLanguage) {
    const struct {
        const char* language;
        QStringList question;
        QStringList notice;
    } cases[] = {
        {"cn.ini", {"是", "否"}, {"确定"}},
        {"en.ini", {"Yes", "No"}, {"OK"}},
    };
    auto scripted = platform::set_message_box_service(nullptr);
    testing_support::RecordingOpener opener;
    scratch.write(QStringLiteral("setup.deb"), "package");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        g_curlanguageini = c.language;
        // QFile::copy does not overwrite, and the fixture has already written an en.ini of its
        // own.
        QFile::remove(scratch.file(QStringLiteral("updater/") + c.language));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORIVANTA_RESOURCES_DIR "/updater/") + c.language,
                                scratch.file(QStringLiteral("updater/") + c.language)));
        set_record(QStringLiteral("http://127.0.0.1:8480/u/old.deb"));
        const auto buttons_of = [](QMessageBox& box) {
            QStringList texts;
            for (QAbstractButton* button : box.buttons())
                texts << button->text();
            texts.sort();
            return texts;
        };
        QStringList seen;
        const auto answer = [&](QMessageBox& box) {
            seen = buttons_of(box);
            box.button(box.buttons().size() == 2 ? QMessageBox::Yes : QMessageBox::Ok)->click();
        };
        // The box blocks window_open until it is answered, so the watcher has to be in place
        // before the call.
        testing_support::NextDialog<QMessageBox> question(
            [](QMessageBox& box) { return box.buttons().size() == 2; }, answer);
        QPointer<w_main> window = window_open<w_main>();
        ASSERT_TRUE(question.answered());
        QStringList expected = c.question;
        expected.sort();
        EXPECT_EQ(seen, expected);

        testing_support::NextDialog<QMessageBox> notice(
            [](QMessageBox& box) { return box.buttons().size() == 1; }, answer);
        post(window, wm_user + 1, 2, 7);
        ASSERT_TRUE(notice.answered());
        EXPECT_EQ(seen, c.notice);
        ASSERT_TRUE(testing_support::wait_for([&] { return window.isNull(); }));
    }
    platform::set_message_box_service(std::move(scripted));
    // The button texts are set for the whole program, so they are cleared for the tests that
    // follow.
    platform::set_message_button_texts({});
}

// One window runs through all the codes, so a state must also undo what the one before it set, as
// code 0 disables the Retry that code 7 enabled. The order matters as well: code 1 leaves the
// picture alone until the first blink, so the connect.ico in its row is left over from code 4.
TEST_F(UpdaterWindowTest, EachStateShowsItsTextTrayPictureTimerAndRetry) {
    w_main* window = open_window();
    const struct {
        int code;
        QString text;
        QString picture;
        bool blinking;
        bool retry;
    } cases[] = {
        {4, "Connecting", "connect.ico", false, false},
        {1, "Downloading:", "connect.ico", true, false},
        {6, "", "connect.ico", true, false},
        {9, "", "connect.ico", true, false},
        {-1, "Failed", "Error.ico", false, true},
        {7, "", "Error.ico", false, true},
        {0, "Stopped", "main.ico", false, false},
        {2, "Paused", "main.ico", false, false},
        {5, "Joining", "main.ico", false, false},
        {3, "Finished", "finshed.ico", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The message carries an unsigned value, so -1 arrives as 4294967295 and must still be
        // read as the code -1.
        post(window, wm_user, static_cast<std::uint32_t>(c.code), 0);
        EXPECT_EQ(window->st_2->text(), c.text);
        EXPECT_EQ(window->tray_picture_name(), geticofile(c.picture));
        EXPECT_EQ(window->timing_1->isActive(), c.blinking);
        EXPECT_EQ(window->cb_3->isEnabled(), c.retry);
        EXPECT_EQ(window->tray_tip_text(), g_maintitle + "\r\n" + c.text);
    }
}

TEST_F(UpdaterWindowTest, ProgressShowsTheTotalAndTheReceivedMegabytesAndThePercent) {
    w_main* window = open_window();
    // Value 100 carries the bytes received and 101 the total. Without a total there is nothing to
    // divide by, so the size text shows two dots and the bar stays at 0.
    post(window, wm_user, 100, 1024);
    EXPECT_EQ(window->st_1->text(), "..");
    EXPECT_EQ(window->hpb_1->value(), 0);

    post(window, wm_user, 1, 0);
    post(window, wm_user, 101, 5 * 1024 * 1024);
    // 2621440 of 5242880 bytes are 2.5 MB of 5 MB, which makes 50 percent.
    post(window, wm_user, 100, 5 * 1024 * 1024 / 2);
    EXPECT_EQ(window->st_1->text(), "5MB /2.5MB");
    EXPECT_EQ(window->hpb_1->value(), 50);
    EXPECT_EQ(window->tray_tip_text(), g_maintitle + "\r\nDownloading:5MB /2.5MB");

    // One byte short is 99.99998 percent, and rounding down keeps the bar from reading 100 before
    // the file is complete.
    post(window, wm_user, 100, 5 * 1024 * 1024 - 1);
    EXPECT_EQ(window->hpb_1->value(), 99);
    post(window, wm_user, 101, 3 * 1024 * 1024);
    EXPECT_EQ(window->hpb_1->value(), 0);
}

TEST_F(UpdaterWindowTest, TheRunningIconBlinksEverySecondAndGoesOnWhereItStopped) {
    w_main* window = open_window();
    post(window, wm_user, 1, 0);
    EXPECT_EQ(window->timing_1->interval(), 1000);
    EXPECT_EQ(window->tray_picture_name(), geticofile("main.ico"));
    QStringList pictures;
    for (int tick = 0; tick < 3; ++tick) {
        window->timing_1_timer();
        pictures << window->tray_picture_name();
    }
    // Leaving and entering the running state must keep the phase: the picture after s2 is s1,
    // where a restart would give s2 again.
    post(window, wm_user, 4, 0);
    post(window, wm_user, 1, 0);
    window->timing_1_timer();
    pictures << window->tray_picture_name();
    EXPECT_EQ(pictures, QStringList({geticofile("s2.ico"), geticofile("s1.ico"),
                                     geticofile("s2.ico"), geticofile("s1.ico")}));
}

TEST_F(UpdaterWindowTest, TrayClicksShowAndHideTheWindowAndClosingOnlyHidesIt) {
    w_main* window = open_window();
    for (const long button : {wm_lbuttonup, wm_rbuttonup}) {
        SCOPED_TRACE(button);
        post(window, updater_tray_message, 100, button);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMinimized());
        post(window, updater_tray_message, 100, 513);
        EXPECT_TRUE(window->isVisible());
        post(window, updater_tray_message, 100, button);
        EXPECT_FALSE(window->isVisible());
    }

    post(window, updater_tray_message, 100, wm_lbuttonup);
    // The close request is turned into hiding, so the download keeps running and the tray icon can
    // bring the window back.
    window->close();
    EXPECT_FALSE(window->isVisible());
    post(window, updater_tray_message, 100, wm_lbuttonup);
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(global_window<w_main>(), window);
    EXPECT_TRUE(engine->running);
}

TEST_F(UpdaterWindowTest, WithoutANotificationAreaTheWindowShowsItselfAndHidingMinimisesIt) {
    platform::set_tray_available(false);
    w_main* window = open_window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    // Qt counts a minimised window as visible, so both hold. Hiding it for real would leave no
    // icon to bring it back with.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(UpdaterWindowTest, RetryFetchesIntoTheUpdateFolderAndAbortStopsAndCloses) {
    QPointer<w_main> window = open_window();
    post(window, updater_tray_message, 100, wm_lbuttonup);
    // Retry is enabled only by a failure, and a disabled button ignores the click.
    post(window, wm_user, static_cast<std::uint32_t>(-1), 0);
    engine->calls.clear();

    QTest::mouseClick(window->cb_3, Qt::LeftButton);
    EXPECT_EQ(engine->calls, QStringList({action("updater/")}));

    QTest::mouseClick(window->cb_2, Qt::LeftButton);
    ASSERT_TRUE(testing_support::wait_for([&] { return window.isNull(); }));
    // The window unbinds itself before it stops the download, so messages from the stopping engine
    // no longer reach it. Retry did not bind again: the binding made on opening still held.
    EXPECT_EQ(engine->calls, QStringList({action("updater/"), "bind 0", "stop 1"}));
    // The record survives an abort, so the next start goes on with this address without asking.
    EXPECT_EQ(getinivalue("LASTNOTE", "URL"), g_downurl);
}

TEST_F(UpdaterWindowTest, ACompleteFileIsAnnouncedHandedToTheOpenerAndTheWindowCloses) {
    testing_support::RecordingOpener opener;
    scratch.write(QStringLiteral("setup.deb"), "package");
    QPointer<w_main> window = open_window();
    post(window, updater_tray_message, 100, wm_lbuttonup);

    post(window, wm_user + 1, 1, 7);
    EXPECT_TRUE(window->isVisible());
    post(window, wm_user + 1, 2, 7);
    ASSERT_TRUE(testing_support::wait_for([&] { return window.isNull(); }));
    EXPECT_EQ(boxes.shown().back().title, "Update");
    EXPECT_EQ(boxes.shown().back().text, "The update is ready.");
    EXPECT_EQ(opener.opened(), QList<QUrl>({QUrl::fromLocalFile(scratch.file("setup.deb"))}));
    // The record is emptied once the file is handed over, so the next start asks even about the
    // same address.
    EXPECT_EQ(getinivalue("LASTNOTE", "URL"), "");
}

// Only an update package is opened: anything else the address gave is shown.
TEST_F(UpdaterWindowTest, ACompleteFileOfAnotherTypeIsOnlyShownInItsFolder) {
    testing_support::RecordingOpener opener;
    scratch.write(QStringLiteral("fetched/evil.desktop"), "[Desktop Entry]\nExec=evil\n");
    QPointer<w_main> window = open_window();
    post(window, wm_user + 1, 2, 8);
    ASSERT_TRUE(testing_support::wait_for([&] { return window.isNull(); }));
    EXPECT_EQ(opener.opened(), QList<QUrl>({QUrl::fromLocalFile(scratch.file("fetched"))}));
}

// The window with the real engine against a local service: a cut-off
// download fails, Retry goes on from the temporary file, and the complete
// file reaches the opener.
TEST_F(UpdaterWindowTest, AFullRunFailsAtACutRetriesFromThePieceAndOpensTheFile) {
    testing_http::FakeDownloadService service("setup.deb", testing_http::Document::pattern(400000));
    testing_http::FakeDownloadService::Behaviour cut;
    cut.cut_offs = 1;
    cut.cut_after = 150000;
    service.set_behaviour(cut);
    set_service(QString::fromStdString(service.address()));
    g_downurl = QString::fromStdString("http://" + service.address() + "/mirror/setup.deb");
    set_update_engine(std::make_unique<Updrift>());
    testing_support::RecordingOpener opener;

    QPointer<w_main> window = window_open<w_main>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return window->tray_picture_name() == geticofile("Error.ico"); }, 20000));
    EXPECT_EQ(QFile(temp_file()).size(), 150000);

    QTest::mouseClick(window->cb_3, Qt::LeftButton);
    ASSERT_TRUE(testing_support::wait_for([&] { return window.isNull(); }, 20000));
    const auto gets = service.requests("down", "GET");
    ASSERT_EQ(gets.size(), 2u);
    // The first transfer broke off after 150000 of 400000 bytes. The range starts at the size of
    // that piece, so only the remaining 250000 bytes are asked for.
    EXPECT_EQ(gets.back().range, "bytes=150000-");
    const QString finished = scratch.file(QStringLiteral("updater/setup.deb"));
    EXPECT_EQ(opener.opened(), QList<QUrl>({QUrl::fromLocalFile(finished)}));
    EXPECT_EQ(scratch.read(QStringLiteral("updater/setup.deb")).toStdString(),
              service.document().bytes());
    EXPECT_EQ(getinivalue("LASTNOTE", "URL"), "");
}

// The window with the engine the program makes, against a service that hands
// its updates out through a script address: the file is named where the size
// request ended, and only an update package reaches the opener.
TEST_F(UpdaterWindowTest, TheServiceNamesTheFileAndOnlyAPackageIsOpened) {
    testing_http::FakeDownloadService service("update.aspx",
                                              testing_http::Document::pattern(400000));
    set_service(QString::fromStdString(service.address()));
    // The address ends in a script name with a query, so it does not name the package; the
    // redirect supplies the file names expected below.
    g_downurl = QString::fromStdString(service.base_url() + "?Type=down");
    const struct {
        const char* name;
        const char* opened;
    } cases[] = {{"setup-3.deb", "updater/temp/setup-3.deb"}, {"x.desktop", "updater/temp"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.set_behaviour({.redirect = true, .redirect_name = c.name});
        // With no engine given the program makes its own, and resetting it in each round gives the
        // second case a fresh one.
        set_update_engine(nullptr);
        testing_support::RecordingOpener opener;
        QPointer<w_main> window = open_window();
        ASSERT_TRUE(testing_support::wait_for([&] { return window.isNull(); }, 20000));
        EXPECT_EQ(opener.opened(), QList<QUrl>({QUrl::fromLocalFile(scratch.file(c.opened))}));
    }
}

// With no length announced the limit can only act on the bytes as they arrive: 400000 pass the
// 100000 set here, and the download ends as a failure.
TEST_F(UpdaterWindowTest, ABodyWithoutALengthPastTheLongestDocumentOfTheSettingsFails) {
    testing_http::FakeDownloadService service("setup.deb", testing_http::Document::pattern(400000));
    service.set_behaviour({.no_length = true});
    scratch.write(QStringLiteral("Morivanta.ini"),
                  "[UrlList]\nmAddress=" + QByteArray::fromStdString(service.address()) +
                      "\n[Download]\nLongestDocument=100000\n");
    g_downurl = QString::fromStdString("http://" + service.address() + "/mirror/setup.deb");
    set_update_engine(nullptr);

    QPointer<w_main> window = open_window();
    ASSERT_TRUE(testing_support::wait_for(
        [&] { return window->tray_picture_name() == geticofile("Error.ico"); }, 20000));
    // QFile::size is also 0 for a file that does not exist, so this holds whether the piece was
    // emptied or deleted.
    EXPECT_EQ(QFile(temp_file()).size(), 0);
    EXPECT_FALSE(QFile::exists(scratch.file(QStringLiteral("updater/temp/setup.deb"))));
}

} // namespace
