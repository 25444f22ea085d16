/*
 * Checks the choice of a dictionary from the file names in the folder to its effect on the tools.
 * The fixture writes one dictionary with one row and one with two, so a tool's row count tells
 * which of them it has loaded. The tests open the window, click a row's check box, press a button,
 * and then read dic_file, the stored setting or the tools. The last test puts a counter in place
 * of the system's window drags to find out which presses start a move.
 */
#include "client/options/w_setdic.h"

#include "client/app/settings.h"
#include "client/controls/window_drag.h"
#include "client/options/dictionary_files.h"
#include "client/options/marked_list.h"
#include "client/options/testing/option_test_fixture.h"
#include "client/texttools/uo_temp_tool.h"
#include "platform/testing/event_wait.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

// As the cases show, the prefix matches in either case, and the character after it is dropped
// whether it is "_" or "-": "MainDic-French.txt" gives "French". "mainDI.txt" is one letter short
// of the prefix and is not listed.
TEST(DictionaryFiles, AreMaindicFilesShownByTheirLanguagePart) {
    const struct {
        const char* file;
        bool listed;
        const char* name;
    } cases[] = {
        {"maindic_English.txt", true, "Chinese to English"},
        {"MainDic-French.txt", true, "Chinese to French"},
        {"maindic_.txt", true, "Chinese to "},
        {"maindic.txt", true, "Chinese to "}, // too short for a language part
        {"readme.txt", false, ""},
        {"mainDI.txt", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(is_dictionary_file(c.file), c.listed);
        // An unlisted file has no expected name, so dictionary_name() is not asked about it.
        if (c.listed) {
            EXPECT_EQ(dictionary_name(c.file), c.name);
        }
    }
}

class DictionarySettings : public OptionsTest {
  protected:
    // dic_file is a global that the tests change, so each test starts by setting it again.
    // readme.txt is there to be left out of the list.
    DictionarySettings() {
        dic_file = "maindic_English.txt";
        write_dictionary("maindic_English.txt", "中国\tZhong1 guo2\n");
        write_dictionary("MainDic-French.txt", "中国\tZhong1 guo2\n法国\tFa3 guo2\n");
        write_dictionary("readme.txt", "");
    }

    void write_dictionary(const QString& name, const QByteArray& rows) {
        folder.write("Resource/dictionary/" + name, rows);
    }
    w_setdic* open_settings() { return opened(window_open<w_setdic>()); }

    // A checked row gets a "*" at its end, so that one comparison covers the texts, their order
    // and the mark.
    static QStringList rows(const w_setdic& window) {
        QStringList shown;
        for (int i = 0; i < window.dw_1->count(); ++i)
            shown << window.dw_1->item(i)->text() +
                         (window.dw_1->item(i)->checkState() == Qt::Checked ? "*" : "");
        return shown;
    }
    // The row of a file; the rows keep the folder's own order.
    static int row_of(const w_setdic& window, const QString& shown) {
        for (int i = 0; i < window.dw_1->count(); ++i)
            if (window.dw_1->item(i)->text() == shown)
                return i;
        // No row has this index, so a caller that goes on to click_box() or item() must ask for a
        // text that is listed.
        return -1;
    }
    // The point lies ten pixels in from the row's left edge and halfway down, where the check box
    // is expected. A style that draws the box elsewhere would make these clicks miss it.
    static void click_box(w_setdic* window, int row) {
        const QRect place = window->dw_1->visualItemRect(window->dw_1->item(row));
        QTest::mouseClick(window->dw_1->viewport(), Qt::LeftButton, {},
                          QPoint(place.left() + 10, place.center().y()));
    }
};

TEST_F(DictionarySettings, ListsTheMaindicFilesInTheFoldersOrderWithTheOneInUseMarked) {
    write_dictionary("maindic_Locked.txt", "");
    // The owner may read this file but not write it, and the window is expected to leave it out.
    // QDir::Files alone would still list it, so the loop below skips it by name.
    QFile::setPermissions(folder.file("Resource/dictionary/maindic_Locked.txt"), QFile::ReadOwner);
    // Taken from the same unsorted listing instead of being written out, because that order
    // depends on the file system. The filter finds MainDic-French.txt too, since QDir name filters
    // ignore case unless told otherwise.
    QStringList expected;
    for (const QString& name : QDir(folder.file("Resource/dictionary"))
                                   .entryList({"maindic*"}, QDir::Files, QDir::Unsorted))
        if (name != "maindic_Locked.txt")
            expected << dictionary_name(name) + (name == "maindic_English.txt" ? "*" : "");
    // Differs from the file on disk in case alone, and the row must still be marked.
    dic_file = "MAINDIC_ENGLISH.TXT";

    w_setdic* window = open_settings();
    EXPECT_EQ(window->windowTitle(), "Select Dictionary");
    EXPECT_EQ(rows(*window), expected);
    EXPECT_EQ(rows(*window).size(), 2);
    delete window;

    // Names a dictionary that is not in the folder, so no row is marked and marked_file() is
    // empty.
    dic_file = "maindic_Spanish.txt";
    window = open_settings();
    EXPECT_EQ(window->dw_1->marked_file(), "");
}

TEST_F(DictionarySettings, AMissingFolderListsNothingAndIsNotMade) {
    QDir(folder.file("Resource")).removeRecursively();
    w_setdic* window = open_settings();
    EXPECT_EQ(window->dw_1->count(), 0);
    EXPECT_FALSE(QDir(folder.file("Resource/dictionary")).exists());
    // OK on an empty list acts as it does without a mark: the window closes and dic_file keeps the
    // fixture's value.
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for(closed<w_setdic>));
    EXPECT_EQ(dic_file, "maindic_English.txt");
}

TEST_F(DictionarySettings, OkStoresTheChoiceAndReloadsTheOpenStudyWindowsDictionary) {
    QWidget study_window;
    auto* tools = new uo_temp_tool(&study_window);
    // One row, because dic_file names the English dictionary when the tools are made.
    EXPECT_EQ(tools->dw_2().row_count(), 1);

    w_setdic* window = open_settings();
    click_box(window, row_of(*window, "Chinese to French"));
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    // Read with the key in lower case though ok() writes "DicFile", so the lookup must not depend
    // on case.
    EXPECT_EQ(getsysinivalue("Resource", "dicfile"), "MainDic-French.txt");
    EXPECT_EQ(dic_file, "MainDic-French.txt");
    EXPECT_EQ(tools->dw_2().row_count(), 2);
    EXPECT_TRUE(testing_support::wait_for(closed<w_setdic>));

    // A file gone since the list was made: stored all the same, and the
    // study window's dictionary is left empty.
    window = open_settings();
    click_box(window, row_of(*window, "Chinese to English"));
    QFile::remove(folder.file("Resource/dictionary/maindic_English.txt"));
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    EXPECT_EQ(dic_file, "maindic_English.txt");
    EXPECT_EQ(tools->dw_2().row_count(), 0);
}

TEST_F(DictionarySettings, WithoutAStudyWindowTheNextToolsBarLoadsTheChoice) {
    w_setdic* window = open_settings();
    click_box(window, row_of(*window, "Chinese to French"));
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    EXPECT_EQ(dic_file, "MainDic-French.txt");
    // Made after the choice, so its two rows show that a new tool starts from dic_file without
    // being told to load.
    uo_temp_tool tools(nullptr);
    EXPECT_EQ(tools.dw_2().row_count(), 2);
}

TEST_F(DictionarySettings, OkWithoutAMarkCloseAndDoubleClickStoreNothing) {
    w_setdic* window = open_settings();
    const int english = row_of(*window, "Chinese to English");
    const int french = row_of(*window, "Chinese to French");
    // Marking French takes the mark from English. The double click on the text must leave it that
    // way and not count as OK.
    click_box(window, french);
    QTest::mouseDClick(window->dw_1->viewport(), Qt::LeftButton, {},
                       window->dw_1->visualItemRect(window->dw_1->item(french)).center());
    EXPECT_EQ(window->dw_1->item(english)->checkState(), Qt::Unchecked);
    QTest::mouseClick(window->cb_2, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for(closed<w_setdic>));

    window = open_settings();
    click_box(window, english); // unmarks the one in use
    QTest::mouseClick(window->cb_1, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for(closed<w_setdic>));
    EXPECT_EQ(dic_file, "maindic_English.txt");
    // No settings file has appeared, so neither the Close nor the OK without a mark has written
    // one.
    EXPECT_FALSE(QFile::exists(folder.file("Morivanta.ini")));
}

// Counts the moves asked for instead of starting them, since a real system drag would take over
// the mouse. It keeps a reference, so the counter passed in must outlive it.
class CountedMoves final : public SystemDrags {
  public:
    explicit CountedMoves(int& moves) : moves_(moves) {}
    void move(QWindow&) override { ++moves_; }
    void resize(QWindow&, Qt::Edges) override {}

  private:
    int& moves_;
};

TEST_F(DictionarySettings, BothSettingsWindowsAreDraggedByTheirUpperStrip) {
    int moves = 0;
    auto previous = set_system_drags(std::make_unique<CountedMoves>(moves));
    QWidget* windows[] = {opened(window_open<w_setdic>()), opened(window_open<w_option>())};
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        const int x = units_to_pixels(30, horizontal_units_to_pixels);
        // The strip's lower edge lies between 148 and 152 units. With four units to a pixel these
        // are pixel rows 37 and 38, one just inside and one just outside. A maximised window is
        // not moved, even by a press at 100.
        const struct {
            int y_units;
            bool maximised;
            int moves;
        } presses[] = {{148, false, 1}, {152, false, 0}, {100, true, 0}};
        for (const auto& press : presses) {
            window->setWindowState(press.maximised ? Qt::WindowMaximized : Qt::WindowNoState);
            moves = 0;
            QTest::mousePress(window, Qt::LeftButton, {},
                              QPoint(x, units_to_pixels(press.y_units, vertical_units_to_pixels)));
            QTest::mouseRelease(
                window, Qt::LeftButton, {},
                QPoint(x, units_to_pixels(press.y_units, vertical_units_to_pixels)));
            EXPECT_EQ(moves, press.moves) << press.y_units;
        }
    }
    // The replacement is global and refers to the local counter, so the earlier object must be
    // back before the test returns. A failed EXPECT does not leave the test early, so this line is
    // still reached.
    set_system_drags(std::move(previous));
}

} // namespace
