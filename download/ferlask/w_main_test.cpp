#include "download/ferlask/w_main.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/command_line.h"
#include "download/ferlask/downloader_messages.h"
#include "download/ferlask/ferlask_globals.h"
#include "download/ferlask/testing/fake_downloader_services.h"
#include "download/ferlask/w_hint.h"
#include "download/ferlask/w_state.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/recording_opener.h"
#include "platform/testing/test_support.h"
#include "platform/widgets/text_box.h"
#include "platform/widgets/units.h"
#include "tools/course/lesson_pack.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

using ferlask_testing::ScopedDownloaderServices;
using testing_support::entries_in;
using testing_support::ScratchFolder;

// Fields are told apart by tabs alone, so a leading tab shifts everything by one: "\tu1\t\t5"
// gives an empty user, the password u1, an empty third field that reads as window 0, and 5 as the
// download folder. Fields absent at the end come out empty, and a window that is no number becomes
// 0.
TEST(DownloaderCommandLine, SplitsTheSevenFieldsOfTheFirstLine) {
    const struct {
        const char* what;
        QString line;
        // Empty when the line as a whole is refused, which differs from a line whose fields are
        // blank.
        std::optional<DownloaderCommandLine> fields;
    } cases[] = {
        {"as the main program writes it",
         " u1\tsecret\t4325\tusers/u1/download/\tusers/u1/download/\tusers/u1/\t2.1",
         DownloaderCommandLine{"u1", "secret", 4325, "users/u1/download/", "users/u1/download/",
                               "users/u1/", "2.1"}},
        {"empty", "", std::nullopt},
        {"only blanks", "   ", std::nullopt},
        {"fewer fields", "u1\t\t77", DownloaderCommandLine{"u1", "", 77, "", "", "", ""}},
        {"no number for the window", " u1\t\tx\tusers/",
         DownloaderCommandLine{"u1", "", 0, "users/", "", "", ""}},
        {"tabs at the ends stay fields", "\tu1\t\t5\t\t\t\t ",
         DownloaderCommandLine{"", "u1", 0, "5", "", "", ""}},
        {"a second line", "u1\t\t9\r\nu2\t\t8", DownloaderCommandLine{"u1", "", 9, "", "", "", ""}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::optional<DownloaderCommandLine> fields = split_command_line(row.line);
        // An ASSERT, because row.fields is dereferenced below and must hold a value whenever
        // fields does. A mismatch ends the whole test, so later rows do not run.
        ASSERT_EQ(fields.has_value(), row.fields.has_value());
        if (!fields)
            continue;
        // Compared as lists of text, so that one failure prints all seven fields side by side and
        // the struct needs no comparison of its own.
        EXPECT_EQ(
            QStringList({fields->userid, fields->password, QString::number(fields->mainwindow),
                         fields->downpath, fields->outpath, fields->srcpath, fields->verid}),
            QStringList({row.fields->userid, row.fields->password,
                         QString::number(row.fields->mainwindow), row.fields->downpath,
                         row.fields->outpath, row.fields->srcpath, row.fields->verid}));
    }
}

// The main program's main window, in this process: it records every
// notification with the time it came and answers beats while asked to.
class ControlWindowTest : public ::testing::Test {
  protected:
    // One notification as it arrived; `at` is the test clock's time in milliseconds, counted from
    // 0 at the start of the test.
    struct Note {
        int at;
        std::uintptr_t code;
        std::intptr_t lparam;
    };

    // Puts the globals into a known state, since they keep their values from one test to the next,
    // and writes the settings and the language file that opening the window reads. A test that
    // wants other texts has to overwrite language/en.ini before it opens the window, or reload the
    // texts afterwards.
    ControlWindowTest() {
        curdir = scratch.path();
        li_hand = 0;
        heartbeat_answers = false;
        ls_password = "enciphered";
        gs_messagetoken = "token";
        // Left empty so that a test can see that opening the window fills it from Morivanta.ini.
        cur_languageinifile.clear();
        w_hint::msg_count = 0;
        not_installed.clear();
        scratch.write("Morivanta.ini", "[SYSTEM]\nLANGUAGE=en.ini\n");
        // The blank after "New:" does not survive the reading, so hints are expected to begin
        // "New:'Lesson 77'". The %1 of the refusal stands for the item's id.
        scratch.write("language/en.ini", "[WDOWNMAIN]\nstNewitem=New: \nstDownfinish=is done\n"
                                         "stDowninstallOk=is installed\n"
                                         "stDowninstallFail=could not be installed\n"
                                         "stDowninstallRefused=is refused: %1 is yours\n"
                                         "stActionRun=Open\n[WDOWNSTATE]\ntitle=Downloads\n");
    }

    // Runs before the fixture's members are destroyed, so the windows go while the port, the
    // services and the scratch folder still exist.
    ~ControlWindowTest() override {
        // Deleting a window deletes its menu, which is a top-level widget too.
        QList<QPointer<platform::Window>> windows;
        // The cast yields null for a widget that is no platform window; deleting null does
        // nothing, so such widgets are left alone.
        for (QWidget* window : QApplication::topLevelWidgets())
            windows << qobject_cast<platform::Window*>(window);
        // Deleting one window can take another in the list with it. The QPointer to that one then
        // turns null, where a plain pointer would be deleted twice.
        for (const QPointer<platform::Window>& window : windows)
            delete window.data();
    }

    // The line as the main program writes it: a blank in front, an empty password between the two
    // tabs, and this fixture's port as the main window. The folders are relative; the downloader
    // puts curdir before them.
    QString command_line() const {
        return QString(" u1\t\t%1\tusers/u1/download/\tusers/u1/download/\tusers/u1/\t2.1")
            .arg(main_window.handle());
    }

    // The global has to be set before window_open, because the window reads it while it opens.
    w_main* open_downloader(const QString& line) {
        gs_commandline = line;
        return window_open<w_main>();
    }

    // The codes in order of arrival, so a comparison also proves that nothing else was sent.
    QList<std::uintptr_t> codes() const {
        QList<std::uintptr_t> result;
        for (const Note& note : notes)
            result << note.code;
        return result;
    }

    // The clock times at which one code arrived, which lets a test check the heartbeat's rhythm to
    // the millisecond.
    QList<int> times_of(std::uintptr_t code) const {
        QList<int> result;
        for (const Note& note : notes) {
            if (note.code == code)
                result << note.at;
        }
        return result;
    }

    // The texts of the hints on screen. They are sorted because Qt gives its top-level widgets in
    // no promised order; expected lists must be in sorted order too.
    static QStringList hint_texts() {
        QStringList texts;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* hint = qobject_cast<w_hint*>(window); hint && hint->isVisible())
                texts << hint->st_1->toPlainText();
        }
        texts.sort();
        return texts;
    }

    // The order of these members matters: the port comes last and is therefore destroyed first,
    // before the notes, the clock and the owner that it uses.
    ScratchFolder scratch;
    ScopedDownloaderServices services;
    bool heartbeat_answers = false;
    long main_place = 0; // where the main window is, as it answers
    QObject owner;
    std::vector<Note> notes;
    // Plays the main program's side. A message other than downloader_notification gets 0; a
    // notification is recorded and gets 1.
    platform::WindowPort main_window{
        &owner, [this](unsigned message, std::uintptr_t code, std::intptr_t lparam) -> long {
            if (message != downloader_notification)
                return 0;
            // A question, which every hint asks, not news.
            if (code == downloader_main_place)
                return main_place;
            // Recorded before any answer is sent, so a beat is noted whether or not it is
            // answered.
            notes.push_back({services.time.now(), code, lparam});
            // The answer goes to the window as a posted command, the way another program would
            // send it, and not as a direct call into recparentcom.
            if (code == downloader_heartbeat && heartbeat_answers)
                post_message(global_window<w_main>()->handle(), downloader_command,
                             downloader_heartbeat_answer, 0);
            return 1;
        }};
};

// Opening turns the relative folders into absolute ones, creates the download folder, sends the
// window's own handle to the main program and starts the library.
TEST_F(ControlWindowTest, StartsTheLibraryWithTheFoldersOfItsCommandLine) {
    w_main* downloader = open_downloader(command_line());

    EXPECT_EQ(downloader->is_userid, "u1");
    EXPECT_EQ(li_hand, main_window.handle());
    EXPECT_EQ(ls_downpath, scratch.path() + "users/u1/download/");
    EXPECT_EQ(ls_outpath, scratch.path() + "users/u1/download/");
    EXPECT_EQ(srcpath, scratch.path() + "users/u1/");
    EXPECT_EQ(client_verid, "2.1");
    // The fixture has written nothing under users/, so it is the opening that makes this folder.
    EXPECT_TRUE(QFileInfo(ls_downpath).isDir());
    EXPECT_EQ(cur_languageinifile, "en.ini");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, downloader_started);
    // The main program needs this handle to send its commands.
    EXPECT_EQ(notes[0].lparam, downloader->handle());
    // The whole call, arguments in order: version, the three folders, user, password and the
    // window that gets the item messages. The password is ls_password, not the empty field of the
    // command line.
    EXPECT_EQ(services.library.calls,
              QStringList{QString("QoInitializtion 2.1 %1users/u1/download/ %1users/u1/download/ "
                                  "%1users/u1/ u1 enciphered %2")
                              .arg(scratch.path())
                              .arg(downloader->handle())});
    EXPECT_FALSE(downloader->isVisible());
}

// A line of blanks counts as empty: the program is ended once, without a notification and without
// starting the library.
TEST_F(ControlWindowTest, AnEmptyCommandLineEndsTheProgramBeforeAnything) {
    open_downloader("  ");
    EXPECT_EQ(services.program_ends, 1);
    EXPECT_TRUE(notes.empty());
    EXPECT_TRUE(services.library.calls.isEmpty());
    // Twenty seconds would hold ten ticks, so a clock that had been started would show up in the
    // notes.
    services.time.advance(20000);
    EXPECT_TRUE(notes.empty());
}

// A tick comes every 2000 ms. The first six, at 2000 to 12000, each send a beat; with none
// answered, the seventh at 14000 sends the closing notice instead, stops the library and ends the
// program.
TEST_F(ControlWindowTest, UnansweredBeatsCloseTheDownloaderAtTheSeventhTick) {
    open_downloader(command_line());
    // One millisecond short of the seventh tick, to pin the limit from both sides.
    services.time.advance(13999);
    EXPECT_EQ(times_of(downloader_heartbeat), QList<int>({2000, 4000, 6000, 8000, 10000, 12000}));
    EXPECT_EQ(services.program_ends, 0);

    services.time.advance(1);
    EXPECT_EQ(times_of(downloader_closing), QList<int>{14000});
    EXPECT_EQ(services.library.calls.last(), "QoUnInitializtion");
    EXPECT_EQ(services.program_ends, 1);
}

// The beats up to 10000 are answered, so the count stands at 0 there. Six unanswered beats follow
// at 12000 to 22000, and the next tick, at 24000, closes the downloader.
TEST_F(ControlWindowTest, AnAnsweredBeatStartsTheCountAgain) {
    heartbeat_answers = true;
    open_downloader(command_line());
    services.time.advance(10000);
    heartbeat_answers = false;
    services.time.advance(13999);
    EXPECT_EQ(services.program_ends, 0);
    services.time.advance(1);
    EXPECT_EQ(times_of(downloader_closing), QList<int>{24000});
    EXPECT_EQ(services.program_ends, 1);
}

// Sends the commands to one window in turn, so each step starts from what the one before it left.
// The clock is not advanced, which keeps heartbeats out of the recorded codes.
TEST_F(ControlWindowTest, EachCommandDoesItsOwnThing) {
    w_main* downloader = open_downloader(command_line());
    const auto command = [&](std::uintptr_t code) {
        const long known = downloader->recparentcom(code, 0);
        // Lets work that the command has put in the event queue finish before the test looks at
        // the result.
        QCoreApplication::processEvents();
        return known;
    };

    EXPECT_EQ(command(downloader_show_list), 1);
    ASSERT_NE(global_window<w_state>(), nullptr);
    EXPECT_EQ(global_window<w_state>()->windowTitle(), "Downloads");

    // The settings now name another language file. The command has to read them again and also
    // change the title of a list that is already open.
    scratch.write("Morivanta.ini", "[SYSTEM]\nLANGUAGE=cn.ini\n");
    scratch.write("language/cn.ini", "[WDOWNSTATE]\ntitle=下载\n");
    command(downloader_reload_texts);
    EXPECT_EQ(cur_languageinifile, "cn.ini");
    EXPECT_EQ(global_window<w_state>()->windowTitle(), "下载");

    command(downloader_close_list);
    // The list need not be gone when the command returns, hence the wait. Its closing also unbinds
    // it from the library, seen as a bind to window 0.
    EXPECT_TRUE(testing_support::wait_for([] { return global_window<w_state>() == nullptr; }));
    EXPECT_EQ(services.library.calls.last(), "QoBindStateWindow 0");

    // Codes that are not known get 0 and change nothing; the checks below confirm that the list
    // stayed closed and the program went on.
    for (const std::uintptr_t unknown : {2u, 6u, 99u})
        EXPECT_EQ(command(unknown), 0);
    downloader->heartcount = 3;
    command(downloader_heartbeat_answer);
    EXPECT_EQ(downloader->heartcount, 0);
    EXPECT_EQ(global_window<w_state>(), nullptr);
    EXPECT_EQ(services.program_ends, 0);

    // Unlike a close after unanswered beats, a quit asked for by the main program sends no closing
    // notice: li_hand is 0 and the codes still hold just the start.
    command(downloader_quit);
    EXPECT_EQ(li_hand, 0);
    EXPECT_EQ(services.program_ends, 1);
    EXPECT_EQ(codes(), QList<std::uintptr_t>{downloader_started});
    EXPECT_EQ(services.library.calls.last(), "QoUnInitializtion");
}

// The name comes from a text file in the download folder, called after the item's id: slot 3 has
// id 77, so 77.txt is read.
TEST_F(ControlWindowTest, AnItemAskedForAgainStartedAfreshOrNotWrittenShowsAHintWithItsName) {
    scratch.write("language/en.ini", "[WDOWNMAIN]\nstDownagain=again\nstDownafresh=afresh\n"
                                     "stDownNotWritten=not written\n");
    w_main* downloader = open_downloader(command_line());
    services.library.info[{DROVANE_FIELD_ITEM_ID, 3}] = "77";
    scratch.write("users/u1/download/77.txt", "Lesson 77");

    downloader->recdownstate(DROVANE_ITEM_ASKED_AGAIN, 3);
    downloader->recdownstate(DROVANE_ITEM_STARTED_AFRESH, 3);
    downloader->recdownstate(DROVANE_ITEM_NOT_WRITTEN, 3);
    // One hint for the item, which the latest message updates.
    EXPECT_EQ(hint_texts(), QStringList{"'Lesson 77' not written"});
    // These messages leave the list closed, whereas a new item opens it.
    EXPECT_EQ(global_window<w_state>(), nullptr);
}

// Such a request has no item and so no name; the hint says why it did not start.
TEST_F(ControlWindowTest, ARequestThatCouldNotStartShowsAHintThatSaysWhy) {
    scratch.write("language/en.ini",
                  "[WDOWNMAIN]\nstDownNotStarted=not started\nstDownListFull=list full\n"
                  "stDownOtherService=other service\n");
    w_main* downloader = open_downloader(command_line());

    // The slot is -1 as there is no item to look up, so the hint holds the reason alone, without a
    // quoted name.
    downloader->recdownstate(DROVANE_ITEM_NOT_STARTED, -1);
    EXPECT_EQ(hint_texts(), QStringList{"not started"});
    downloader->recdownstate(DROVANE_ITEM_LIST_FULL, -1);
    EXPECT_EQ(hint_texts(), QStringList{"list full"});
    downloader->recdownstate(DROVANE_ITEM_OTHER_SERVICE, -1);
    EXPECT_EQ(hint_texts(), QStringList{"other service"});
}

// Puts the main window over the corner where the hint would otherwise go and checks that the hint
// moves out of its way.
TEST_F(ControlWindowTest, AHintKeepsClearOfTheMainWindow) {
    w = 4000;
    cury = 3000;
    w_main* downloader = open_downloader(command_line());
    const QRect corner(units_to_pixels(4000 - 905, horizontal_units_to_pixels),
                       units_to_pixels(3000 - 400, vertical_units_to_pixels), 10, 10);
    // Starts 50 pixels left of the corner, is 400 wide and reaches 300 below it, so a hint left at
    // the corner would overlap it.
    const QRect main(corner.x() - 50, 0, 400, corner.y() + 300);
    // The port gives this value to the hint's question, so it has to be set before the message
    // that shows the hint.
    main_place = packed_place(main.x(), main.y(), main.width(), main.height());
    services.library.info[{DROVANE_FIELD_ITEM_ID, 3}] = "77";
    downloader->recdownstate(DROVANE_ITEM_NAME_FETCHED, 3);
    int hints = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* hint = qobject_cast<w_hint*>(window)) {
            ++hints;
            EXPECT_FALSE(hint->frameGeometry().intersects(main));
        }
    }
    // Without this count the test would also pass if no hint had been shown, as the check in the
    // loop would not run.
    EXPECT_EQ(hints, 1);
}

// The counterpart to the messages that show a hint alone: a fetched name also brings up the
// download list.
TEST_F(ControlWindowTest, ANewItemShowsAHintWithItsNameAndOpensTheList) {
    w_main* downloader = open_downloader(command_line());
    services.library.info[{DROVANE_FIELD_ITEM_ID, 3}] = "77";
    scratch.write("users/u1/download/77.txt", "Lesson 77");

    downloader->recdownstate(DROVANE_ITEM_NAME_FETCHED, 3);
    EXPECT_EQ(hint_texts(), QStringList{"New:'Lesson 77'."});
    EXPECT_NE(global_window<w_state>(), nullptr);
}

// Hints belong to items, not to messages: slots 3 and 4, with ids 77 and 78, keep one hint each
// however many messages come.
TEST_F(ControlWindowTest, EachDownloadHasOneHintThatItsMessagesUpdateInPlace) {
    w_main* downloader = open_downloader(command_line());
    for (const int slot : {3, 4}) {
        const QString id = QString::number(74 + slot);
        services.library.info[{DROVANE_FIELD_ITEM_ID, slot}] = id;
        services.library.info[{DROVANE_FIELD_OUTPUT_PATH, slot}] =
            scratch.file("users/u1/download/" + id + ".pdf");
        scratch.write("users/u1/download/" + id + ".txt", "Lesson " + id.toUtf8());
        downloader->recdownstate(DROVANE_ITEM_NAME_FETCHED, slot);
    }
    scratch.write("users/u1/download/77.pdf", "%PDF");
    downloader->recdownstate(DROVANE_ITEM_FINISHED, 3);
    // In sorted order the quote mark comes before the letter N, so the finished item is listed
    // first.
    EXPECT_EQ(hint_texts(),
              QStringList({"'Lesson 77' is done\n" + scratch.file("users/u1/download/77.pdf"),
                           "New:'Lesson 78'."}));
    // Written again so that the next hint finds the name, whatever finishing the item did with the
    // file.
    scratch.write("users/u1/download/77.txt", "Lesson 77");
    // The same hint now tells of a download asked for again, so the run link it had for the
    // finished file must be gone. The loop checks this for both hints.
    downloader->recdownstate(DROVANE_ITEM_ASKED_AGAIN, 3);
    int hints = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* hint = qobject_cast<w_hint*>(window); hint && hint->isVisible()) {
            ++hints;
            EXPECT_TRUE(hint->run_file().isEmpty());
            EXPECT_FALSE(hint->shl_1->isVisible());
        }
    }
    EXPECT_EQ(hints, 2);
}

// Adds a downloader that is already open, an item in slot 3 with id 77, a good pack for it and an
// older lesson in users/u1/77 that the pack would replace.
class FinishedItemTest : public ControlWindowTest {
  protected:
    FinishedItemTest() {
        // The base constructor has run by now, so the globals and the language file are in place.
        // Texts that a test writes later need recurlanguage to reach this window's hints.
        downloader = open_downloader(command_line());
        services.library.info[{DROVANE_FIELD_ITEM_ID, 3}] = "77";
        scratch.write("users/u1/download/77.txt", "Lesson 77");
        scratch.write("lesson/main.html", "new lesson");
        course::write_pack(scratch.file("lesson"), scratch.file("users/u1/download/77.vxp"));
        scratch.write("users/u1/77/main.html", "old lesson");
    }

    // The path is set before the message goes out, because the message carries just a slot and the
    // downloader asks the library for the rest.
    void finish(const QString& document) {
        services.library.info[{DROVANE_FIELD_OUTPUT_PATH, 3}] = document;
        downloader->recdownstate(DROVANE_ITEM_FINISHED, 3);
    }

    w_main* downloader = nullptr;
};

// An install replaces the lesson folder, keeps the learner's _self_newword files, removes the pack
// and its name file, and then notifies the main program.
TEST_F(FinishedItemTest, APackIsUnpackedInPlaceOfTheOldLessonAndTheMainWindowIsTold) {
    // The ending in capitals shows that its case does not matter.
    const QString pack = scratch.file("users/u1/download/77.VXP");
    ASSERT_TRUE(QFile::rename(scratch.file("users/u1/download/77.vxp"), pack));
    // A page that the new pack does not contain; it must not survive beside the new lesson.
    scratch.write("users/u1/77/old.html", "old page");
    scratch.write("users/u1/77/_self_newword/nws_1.wav", "my voice");
    scratch.write("users/u1/77/_self_newword.ini", "[SELFSOUNDFILE]\n");
    finish(pack);

    EXPECT_EQ(scratch.read("users/u1/77/main.html"), "new lesson");
    // What the learner made in the lesson stays; nothing else of the old folder.
    EXPECT_EQ(entries_in(scratch.file("users/u1/77")),
              QStringList({"_self_newword", "_self_newword.ini", "main.html"}));
    EXPECT_EQ(scratch.read("users/u1/77/_self_newword/nws_1.wav"), "my voice");
    EXPECT_FALSE(QFile::exists(pack));
    EXPECT_FALSE(QFile::exists(scratch.file("users/u1/download/77.txt")));
    EXPECT_EQ(hint_texts(), QStringList{"'Lesson 77' is installed"});
    EXPECT_EQ(codes(), QList<std::uintptr_t>({downloader_started, downloader_installed}));
    EXPECT_EQ(global_window<w_state>(), nullptr);
}

// A service may hand a pack out through a script address and no name.
TEST_F(FinishedItemTest, ALessonWhosePackCameUnderAnotherNameIsInstalled) {
    const QString pack = scratch.file("users/u1/download/77.aspx");
    // The bytes stay the same and just the ending changes, so a test of the ending alone would
    // treat the pack as an ordinary file.
    ASSERT_TRUE(QFile::rename(scratch.file("users/u1/download/77.vxp"), pack));
    finish(pack);

    EXPECT_EQ(scratch.read("users/u1/77/main.html"), "new lesson");
    EXPECT_FALSE(QFile::exists(pack));
    EXPECT_EQ(hint_texts(), QStringList{"'Lesson 77' is installed"});
    EXPECT_EQ(codes(), QList<std::uintptr_t>({downloader_started, downloader_installed}));
}

// A failed install marks its own row of the list, and a later success for the same id takes the
// mark away.
TEST_F(FinishedItemTest, AFinishedLessonThatWasNotInstalledSaysSoInTheList) {
    scratch.write("language/en.ini", "[WDOWNSTATE]\nstStateText=3=Finished;\n"
                                     "stNotInstalled=Not installed\n");
    // Both rows carry state 3, which the text above turns into "Finished"; they differ in slot and
    // id, so the second row shows that the mark does not spread.
    services.library.states[3] = "3\t3\tord\t77\t\t10\t10\t77.vxp";
    services.library.states[4] = "4\t3\tord\t78\t\t10\t10\t78.vxp";
    w_state* list = window_open<w_state>();
    const auto shown = [&] {
        return QStringList({list->dw_1->item(0, 1)->text(), list->dw_1->item(1, 1)->text()});
    };
    EXPECT_EQ(shown(), QStringList({"Finished", "Finished"}));

    scratch.write("users/u1/download/77.vxp", "no zip archive");
    finish(scratch.file("users/u1/download/77.vxp"));
    EXPECT_EQ(shown(), QStringList({"Not installed", "Finished"}));

    course::write_pack(scratch.file("lesson"), scratch.file("users/u1/download/77.vxp"));
    finish(scratch.file("users/u1/download/77.vxp"));
    EXPECT_EQ(shown(), QStringList({"Finished", "Finished"}));
}

// A pack cut to 60 bytes must not cost the learner the lesson already there: the old page and the
// pack both stay, and the main program is not told of an install.
TEST_F(FinishedItemTest, ABrokenPackLeavesTheOldLessonAndSaysItFailed) {
    const QString pack = scratch.file("users/u1/download/77.vxp");
    scratch.write("users/u1/download/77.vxp", scratch.read("users/u1/download/77.vxp").left(60));
    finish(pack);

    EXPECT_EQ(scratch.read("users/u1/77/main.html"), "old lesson");
    EXPECT_TRUE(QFile::exists(pack));
    EXPECT_EQ(hint_texts(), QStringList{"'Lesson 77' could not be installed"});
    EXPECT_EQ(codes(), QList<std::uintptr_t>{downloader_started});
}

// The hint names the reason the installer names for the same pack.
TEST_F(FinishedItemTest, APackThatIsNotInstalledSaysWhy) {
    scratch.write("language/en.ini", "[WDOWNMAIN]\nstDownfinish=is done\n"
                                     "stDowninstallFail=is damaged\n"
                                     "stDowninstallNoPack=is no pack\n"
                                     "stDowninstallTooLarge=is too large\n"
                                     "stDowninstallTooDeep=is too deep\n");
    // The window opened before these texts were written, so they have to be loaded again.
    recurlanguage();
    const QString pack = scratch.file("users/u1/download/77.vxp");
    // Read before the loop, which writes each row's bytes over this same file.
    const QByteArray whole = scratch.read("users/u1/download/77.vxp");
    scratch.write("deep/main.html", "x");
    scratch.write("deep/a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q.wav", "x");
    ASSERT_TRUE(course::write_pack(scratch.file("deep"), scratch.file("deep.vxp")));
    // Each row gives the pack's bytes and any extra settings. In the third, "new lesson" is 10
    // bytes long and the limit is 5, so a sound pack is refused for its size.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* settings;
        const char* hint;
    } cases[] = {
        {"no zip archive", "no zip archive", "", "'Lesson 77' is no pack"},
        {"cut short", whole.left(60), "", "'Lesson 77' is damaged"},
        {"past the limits", whole, "[Unpack]\nMostBytes=5\n", "'Lesson 77' is too large"},
        {"a name 17 folders deep", scratch.read("deep.vxp"), "", "'Lesson 77' is too deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row, so the byte limit of one does not carry over to the next.
        scratch.write("Morivanta.ini", QByteArray("[SYSTEM]\nLANGUAGE=en.ini\n") + c.settings);
        scratch.write("users/u1/download/77.vxp", c.bytes);
        scratch.write("users/u1/download/77.txt", "Lesson 77");
        finish(pack);
        EXPECT_EQ(hint_texts(), QStringList{c.hint});
        EXPECT_EQ(scratch.read("users/u1/77/main.html"), "old lesson");
        // A refused pack must leave no partly unpacked files in the lesson folder.
        EXPECT_EQ(entries_in(scratch.file("users/u1/77")), QStringList{"main.html"});
        EXPECT_TRUE(QFile::exists(pack));
    }
}

// The pack itself is good; the disk is what fails. The hint must say so, since a learner told of
// damage would download the same pack again for nothing.
TEST_F(FinishedItemTest, APackThatCouldNotBeWrittenSaysSoNotThatItIsDamaged) {
    scratch.write("language/en.ini", "[WDOWNMAIN]\nstDownfinish=is done\n"
                                     "stDowninstallFail=is damaged\n"
                                     "stDowninstallNotWritten=could not be written\n");
    recurlanguage();
    scratch.write("lesson/s1.wav", QByteArray(256 * 1024, '\0'));
    course::write_pack(scratch.file("lesson"), scratch.file("users/u1/download/77.vxp"));
    {
        // Lets no file grow past 64 KiB, while s1.wav needs 256 KiB once unpacked. The pack is
        // written before the limit starts, and the block ends it before the checks.
        testing_support::FileSizeLimit full(64 * 1024);
        finish(scratch.file("users/u1/download/77.vxp"));
    }
    EXPECT_EQ(hint_texts(), QStringList{"'Lesson 77' could not be written"});
    EXPECT_EQ(scratch.read("users/u1/77/main.html"), "old lesson");
    // Nothing of the broken-off install stays beside the old lesson.
    EXPECT_EQ(entries_in(scratch.file("users/u1")), QStringList({"77", "download"}));
}

// The id becomes the name of the lesson's folder, so one that matches the learner's own data would
// replace it, and one such as "../77" would lead out of the user's folder.
TEST_F(FinishedItemTest, AnIdThatNamesTheLearnersOwnFilesOrNoFolderIsRefused) {
    scratch.write("users/u1/user.vxdb", "[USERINFO]\n");
    scratch.write("users/u1/syntax_lib/list.txt", "my notes");
    scratch.write("users/u1/1001.vxmi", "my list");
    const QString pack = scratch.file("users/u1/download/77.vxp");
    // Covers names that exist, one in other case, "temp", which is refused though no such folder
    // exists, the folder that holds the packs, a path upwards and a name that begins with a dot.
    for (const char* id : {"user.vxdb", "syntax_lib", "SYNTAX_LIB", "temp", "download", "1001.vxmi",
                           "../77", ".77"}) {
        SCOPED_TRACE(id);
        services.library.info[{DROVANE_FIELD_ITEM_ID, 3}] = id;
        finish(pack);

        // The quotes are empty because no name file exists for these ids; the id itself fills the
        // %1 of the text.
        EXPECT_EQ(hint_texts(), QStringList{QString("'' is refused: %1 is yours").arg(id)});
        EXPECT_EQ(scratch.read("users/u1/user.vxdb"), "[USERINFO]\n");
        EXPECT_EQ(scratch.read("users/u1/syntax_lib/list.txt"), "my notes");
        EXPECT_EQ(scratch.read("users/u1/1001.vxmi"), "my list");
        // The full listing also catches something new, such as a temp folder or a second
        // syntax_lib in capitals.
        EXPECT_EQ(entries_in(scratch.file("users/u1")),
                  QStringList({"1001.vxmi", "77", "download", "syntax_lib", "user.vxdb"}));
        // Where "../77" would have ended up, counted from users/u1.
        EXPECT_FALSE(QFile::exists(scratch.file("users/77")));
        EXPECT_TRUE(QFile::exists(pack));
        EXPECT_EQ(codes(), QList<std::uintptr_t>{downloader_started});
        // Clears the hints so that the next id is checked against its own hint alone.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<w_hint*>(window))
                delete window;
    }
}

// An ordinary document and a pack that is not on disk end the same way: a hint with the path and a
// run link, no install and no notice to the main program.
TEST_F(FinishedItemTest, AnotherFileOrAMissingOneGetsARunLinkAndNothingElse) {
    const struct {
        const char* what;
        QString document;
    } cases[] = {
        {"no pack", scratch.file("users/u1/download/77.pdf")},
        {"missing pack", scratch.file("users/u1/download/78.vxp")},
    };
    scratch.write("users/u1/download/77.pdf", "%PDF");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Written for each row, so the name is there even if the row before used it up.
        scratch.write("users/u1/download/77.txt", "Lesson 77");
        finish(row.document);

        // The message field shows the line break as one.
        EXPECT_EQ(hint_texts(), QStringList{"'Lesson 77' is done\n" + row.document});
        EXPECT_EQ(scratch.read("users/u1/77/main.html"), "old lesson");
        EXPECT_EQ(codes(), QList<std::uintptr_t>{downloader_started});
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* hint = qobject_cast<w_hint*>(window)) {
                EXPECT_EQ(hint->run_file(), row.document);
                // The next row expects exactly one hint, so this one has to go first.
                delete hint;
            }
        }
    }
}

} // namespace
