/*
 * Opens the download list over a fake library and checks what its rows, captions and menu do.
 * TwoItemList writes the language and package name files, fills the fake's states and then opens
 * the window, which reads them all at once. A test then changes the fake or the files, posts a
 * state message or triggers a menu action, and compares the stored cells, the shown state text or
 * the calls the fake recorded. The width test builds its own list, because it needs every state.
 */
#include "download/ferlask/w_state.h"

#include "download/downloader_text/downloader_text.h"
#include "download/ferlask/downloader_messages.h"
#include "download/ferlask/ferlask_globals.h"
#include "download/ferlask/pop_menu.h"
#include "download/ferlask/testing/fake_downloader_services.h"
#include "platform/testing/event_wait.h"
#include "platform/testing/test_support.h"

#include <QFile>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ferlask_testing::ScopedDownloaderServices;
using testing_support::ScratchFolder;

// stStateText holds code=name pairs parted by ";". The value itself begins with -1=, so the key
// has to end at the first "=", and the ";" at the end leaves an empty part that languagechang
// skips. Code 9 is left out so that a test can see a code without a name.
const char* const language =
    "[WDOWNSTATE]\ntitle=Downloads\nstState=State\nstPackname=Pack\nstOrderID=Order\n"
    "stPackID=Pack id\nstCount=Size\nstDownsize=Received\n"
    "stStateText=-1=Failed;0=Stopped;1=Running;2=Paused;3=Finished;4=Connecting;5=Writing;"
    "6=Lesson list;\nstmStart=Start\nstmPuase=Pause\nstmStop=Stop\nstmDelete=Delete\n";

// The list open over a fake library that holds two items, in slots 0 and 3.
struct TwoItemList {
    // Everything is set before window_open, since w_state::open reads the state lines, package
    // names and captions straight away; a later change shows only after a message or
    // languagechang.
    TwoItemList() {
        curdir = scratch.path();
        ls_downpath = scratch.file("download/");
        cur_languageinifile = "en.ini";
        scratch.write("language/en.ini", language);
        // Only item 77 has a name file, so item 78 starts with an empty name. The file begins with
        // a byte order mark, which the name expected in row 1 lacks.
        scratch.write("download/77.txt", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87 77");
        // The fields stand in column order a to h. The fifth one, pack77, does not last: open()
        // overwrites column e with the name file's text, or with nothing when there is none.
        services.library.states[0] = "0\t1\tord-1\t77\tpack77\t1000\t10\t77.vxp";
        services.library.states[3] = "3\t2\tord-2\t78\tpack78\t2000\t20\t78.vxp";
        list = window_open<w_state>();
    }
    // This body runs before the members are destroyed, so the window goes while the fake services
    // and the scratch folder still exist.
    ~TwoItemList() { delete global_window<w_state>(); }

    // cell() returns the stored text, so column b gives the state code here; shown_state() gives
    // the name drawn for it.
    QStringList row(int number) const {
        QStringList cells;
        for (char column = 'a'; column <= 'h'; ++column)
            cells << list->cell(number, column);
        return cells;
    }
    QString shown_state(int number) const { return list->dw_1->item(number - 1, 1)->text(); }
    // Posting only queues the message; processEvents delivers it, so its effect can be checked on
    // return. A failed ASSERT leaves this function alone, and the test goes on.
    void message(std::uintptr_t code, std::intptr_t slot) {
        ASSERT_TRUE(post_message(list->handle(), DROVANE_STATE_MESSAGE, code, slot));
        QCoreApplication::processEvents();
    }

    ScratchFolder scratch;
    ScopedDownloaderServices services;
    w_state* list = nullptr;
};

TEST(DownloadList, OpensWithEveryItemItsPackageNameAndTheLanguageTexts) {
    TwoItemList t;
    ASSERT_EQ(t.list->dw_1->rowCount(), 2);
    EXPECT_EQ(t.row(1), QStringList({"0", "1", "ord-1", "77", "中文 77", "1000", "10", "77.vxp"}));
    EXPECT_EQ(t.row(2), QStringList({"3", "2", "ord-2", "78", "", "2000", "20", "78.vxp"}));
    EXPECT_EQ(t.shown_state(1), "Running");
    EXPECT_EQ(t.list->windowTitle(), "Downloads");
    EXPECT_EQ(t.list->dw_1->horizontalHeaderItem(4)->text(), "Pack");
    // Hidden column a keeps place 0 and the state takes place 1, so place 2 is column e, index 4.
    EXPECT_EQ(t.list->dw_1->horizontalHeader()->logicalIndex(2), 4); // the name follows the state
    // Opening also reads the state lines, but the fake records no call for that.
    EXPECT_EQ(t.services.library.calls, QStringList{"QoBindStateWindow window"});
    EXPECT_EQ(t.list->finditemrow("3"), 2);
    // Slots are compared as whole text, so 30 does not match 3.
    EXPECT_EQ(t.list->finditemrow("30"), 0);
    // Other windows' message boxes may come over it.
    EXPECT_FALSE(t.list->windowFlags() & Qt::WindowStaysOnTopHint);
}

// Every state name fits its column whole, in both delivered languages.
TEST(DownloadList, EveryStateShowsItsWholeName) {
    for (const char* file : {"en.ini", "cn.ini"}) {
        SCOPED_TRACE(file);
        ScratchFolder scratch;
        ScopedDownloaderServices services;
        curdir = scratch.path();
        ls_downpath = scratch.file("download/");
        cur_languageinifile = file;
        QFile delivered(QStringLiteral(MORIVANTA_RESOURCES_DIR "/language/") + file);
        ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
        scratch.write(QStringLiteral("language/") + file, delivered.readAll());
        // Codes -1 to 6 go to slots 0 to 7. The first arg fills every %1, so code -1 becomes slot
        // 0 with id 70.
        for (int code = -1; code <= 6; ++code)
            services.library.states[code + 1] =
                QString("%1\t%2\tord\t7%1\t\t1000\t10\t7%1.vxp").arg(code + 1).arg(code);
        // The ninth row is a finished item listed in not_installed, so it shows the stNotInstalled
        // text, which must fit as well.
        services.library.states[8] = "8\t3\tord\t79\t\t1000\t1000\t79.vxp";
        not_installed = {"79"};
        w_state* list = window_open<w_state>();
        ASSERT_EQ(list->dw_1->rowCount(), 9);
        // What the table's own delegate asks of each cell, as the view measures it.
        QStyleOptionViewItem option;
        option.initFrom(list->dw_1);
        option.widget = list->dw_1;
        for (int row = 0; row < list->dw_1->rowCount(); ++row) {
            const QModelIndex index = list->dw_1->model()->index(row, 1);
            SCOPED_TRACE(index.data().toString().toStdString());
            // fit_state_column works out its margins by its own formula; the delegate's size hint
            // checks that sum independently.
            EXPECT_LE(list->dw_1->itemDelegate()->sizeHint(option, index).width(),
                      list->dw_1->columnWidth(1));
        }
        // The window goes before this pass's services and folder do, and the global not_installed
        // is emptied for the tests that follow.
        delete list;
        not_installed.clear();
    }
}

TEST(DownloadList, EachStateMessageChangesItsRowAsTheLibrarySays) {
    const QStringList unchanged{"3", "2", "ord-2", "78", "", "2000", "20", "78.vxp"};
    const auto with = [&](int column, const QString& value) {
        QStringList row = unchanged;
        row[column] = value;
        return row;
    };
    // The failed case sends -1 as 4294967295, which downstate casts back to a signed 32-bit value.
    // Codes up to 9 replace the state; 10 and 104 match no branch and leave the row as it was. An
    // emptied slot gives an empty state line, at which refresh_row returns before it touches a
    // cell.
    const struct {
        const char* what;
        std::uintptr_t code;
        // Runs after the list is open, so what it changes can reach the row only through the
        // message.
        std::function<void(TwoItemList&)> before;
        QString shown; // column b as the learner sees it
        QStringList row_after;
    } cases[] = {
        {"failed", 4294967295u, {}, "Failed", with(1, "-1")},
        {"stopped", 0, {}, "Stopped", with(1, "0")},
        {"running", 1, {}, "Running", with(1, "1")},
        {"finished", 3, {}, "Finished", with(1, "3")},
        {"connecting", 4, {}, "Connecting", with(1, "4")},
        {"writing", 5, {}, "Writing", with(1, "5")},
        {"lesson list", 6, {}, "Lesson list", with(1, "6")},
        {"a state without a name", 9, {}, "9", with(1, "9")},
        {"unknown code", 10, {}, "Paused", unchanged},
        {"unknown event", 104, {}, "Paused", unchanged},
        {"progress", 100,
         [](TwoItemList& t) {
             // A progress message reads this one field, so column g goes from 20 to 1500 and the
             // rest stays.
             t.services.library.info[{DROVANE_FIELD_RECEIVED, 3}] = "1500";
         },
         "Paused", with(6, "1500")},
        {"size known", 101,
         [](TwoItemList& t) {
             t.services.library.states[3] = "3\t1\tord-2\t78\tpack78\t4096\t0\tlesson.vxp";
             t.scratch.write("download/78.txt", "Lesson 78");
         },
         "Running", QStringList{"3", "1", "ord-2", "78", "Lesson 78", "4096", "0", "lesson.vxp"}},
        {"size known of an emptied slot", 101,
         [](TwoItemList& t) { t.services.library.states.remove(3); }, "Paused", unchanged},
        {"name fetched", 103,
         [](TwoItemList& t) { t.scratch.write("download/78.txt", "Lesson 78"); }, "Paused",
         with(4, "Lesson 78")},
    };
    // Each case opens a fresh list, so no change carries over. Slot 3 is row 2.
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        TwoItemList t;
        if (row.before)
            row.before(t);
        t.message(row.code, 3);
        EXPECT_EQ(t.row(2), row.row_after);
        EXPECT_EQ(t.shown_state(2), row.shown);
        EXPECT_EQ(t.list->dw_1->rowCount(), 2);
    }
}

TEST(DownloadList, AMessageForASlotWithoutARowAddsItsStateLine) {
    TwoItemList t;
    t.services.library.states[5] = "5\t4\tord-3\t79\tpack79\t0\t0\t";
    // Without a row for slot 5 the progress code is not applied: the whole state line is imported
    // instead. No 79.txt exists, so the name from the line, pack79, stays.
    t.message(100, 5);
    ASSERT_EQ(t.list->dw_1->rowCount(), 3);
    EXPECT_EQ(t.row(3), QStringList({"5", "4", "ord-3", "79", "pack79", "0", "0", ""}));

    t.message(102, 7); // deleted already: its state line is empty
    EXPECT_EQ(t.list->dw_1->rowCount(), 3);
}

// An item resumed at the start fetched its package name in an earlier run,
// so no message says it was fetched; its first message may come before its
// item file was read.
TEST(DownloadList, AResumedItemShowsItsPackageName) {
    TwoItemList t;
    t.scratch.write("download/79.txt", "Lesson 79");
    t.scratch.write("download/80.txt", "Lesson 80");
    // This line has no id yet, so the new row gets no package name. The next message finds column
    // d empty and refreshes the whole row before it sets the state.
    t.services.library.states[5] = "5\t1\t\t\t\t0\t0\t";
    t.message(1, 5);
    t.services.library.states[5] = "5\t4\tord-3\t79\t\t4096\t100\t79.vxp";
    t.message(4, 5);
    // Slot 6 has its id from the start, so its name is looked up as soon as the row is added.
    t.services.library.states[6] = "6\t1\tord-4\t80\t\t4096\t200\t80.vxp";
    t.message(1, 6);

    ASSERT_EQ(t.list->dw_1->rowCount(), 4);
    EXPECT_EQ(t.row(3),
              QStringList({"5", "4", "ord-3", "79", "Lesson 79", "4096", "100", "79.vxp"}));
    EXPECT_EQ(t.shown_state(3), "Connecting");
    EXPECT_EQ(t.row(4),
              QStringList({"6", "1", "ord-4", "80", "Lesson 80", "4096", "200", "80.vxp"}));
}

TEST(DownloadList, ADeletedItemLosesItsRowAndTheCurrentRowIsSelected) {
    TwoItemList t;
    t.list->dw_1->setCurrentCell(1, 1);
    t.message(102, 3);
    ASSERT_EQ(t.list->dw_1->rowCount(), 1);
    EXPECT_EQ(t.list->dw_1->currentRow(), 0);
    EXPECT_TRUE(t.list->dw_1->selectionModel()->isRowSelected(0, {}));
}

TEST(DownloadList, TheMenuActsOnTheCurrentRowsItem) {
    TwoItemList t;
    pop_menu* menu = t.list->im_popu;
    EXPECT_EQ(
        QStringList({menu->m_1->text(), menu->m_2->text(), menu->m_3->text(), menu->m_4->text()}),
        QStringList({"Start", "Pause", "Stop", "Delete"}));

    // currentRow() is -1 here, so setitemstate returns before any library call and the list
    // expected below has no entry for it.
    menu->m_1->trigger(); // no current row yet
    t.list->dw_1->setCurrentCell(1, 1);
    for (QAction* item : {menu->m_1, menu->m_2, menu->m_3, menu->m_4})
        item->trigger();
    t.list->setitemstate("START");
    // Not one of the four actions, so it adds no call.
    t.list->setitemstate("resume");
    EXPECT_EQ(t.services.library.calls,
              QStringList({"QoBindStateWindow window", "QoStartDownItem 3", "QoPauseDownItem 3",
                           "QoStopDownItem 3", "QoDeleteDownItem 3", "QoStartDownItem 3"}));
}

// The menu acts on the row pressed, not on the row current before.
TEST(DownloadList, ARightPressOverARowShowsTheMenuForThatRow) {
    TwoItemList t;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(t.list));
    QTableWidget* grid = t.list->dw_1;
    grid->setCurrentCell(0, 1);
    // Five pixels above the viewport's bottom edge lies below both rows, where rowAt gives -1.
    QTest::mousePress(grid->viewport(), Qt::RightButton, {},
                      QPoint(20, grid->viewport()->height() - 5));
    EXPECT_FALSE(t.list->im_popu->isVisible());
    EXPECT_EQ(grid->currentRow(), 0);

    QTest::mousePress(grid->viewport(), Qt::RightButton, {},
                      grid->visualItemRect(grid->item(1, 1)).center());
    ASSERT_TRUE(testing_support::wait_for([&] { return t.list->im_popu->isVisible(); }));
    // setitemstate reads the current row when the action is triggered, so the press must have made
    // row 2 current by now; row 1 would give slot 0.
    t.list->im_popu->m_3->trigger();
    t.list->im_popu->close();
    EXPECT_EQ(t.services.library.calls.last(), "QoStopDownItem 3");
}

TEST(DownloadList, MissingLanguageTextsLeaveEmptyCaptionsAndStateCodes) {
    TwoItemList t;
    t.scratch.write("language/en.ini", "[Other]\n");
    // The texts are read again from the rewritten file. With no state names left, set_state falls
    // back to the code itself.
    t.list->languagechang();
    EXPECT_EQ(t.list->windowTitle(), "");
    EXPECT_EQ(t.list->im_popu->m_2->text(), "");
    EXPECT_TRUE(t.list->statetext().isEmpty());
    EXPECT_EQ(t.shown_state(1), "1");
}

TEST(DownloadList, ClosingUnbindsTheList) {
    TwoItemList t;
    t.list->close();
    EXPECT_EQ(t.services.library.calls.last(), "QoBindStateWindow 0");
}

} // namespace
