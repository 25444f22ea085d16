/*
 * Runs the language list on real ini files in a test folder, with mouse clicks for input.
 * write_language makes the files, open_list shows the window, and rows turns its grid into strings
 * that are easy to compare. Windows of the type texts_window write to a shared log when they are
 * told of a change, so a test can see who was told and which language was in force at that moment.
 */
#include "client/options/w_languagelist.h"

#include "client/app/language_window.h"
#include "client/app/settings.h"
#include "client/options/marked_list.h"
#include "client/options/testing/option_test_fixture.h"
#include "platform/testing/event_wait.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

namespace {

// A window that shows interface texts, as the list finds it open.
class texts_window : public QWidget, public language_window {
    Q_OBJECT
  public:
    texts_window(const char* name, QStringList& log) : log_(log) {
        setObjectName(QString::fromLatin1(name));
    }
    // Reads the value at the time of the call: "w_main:en" proves that the language had already
    // changed when this window was told.
    void languagechanged() override { log_ << objectName() + u':' + getlanguagevalue("T", "t"); }

  private:
    // Held by reference, so the log has to be declared before the windows that write to it.
    QStringList& log_;
};

class LanguageList : public OptionsTest {
  protected:
    // The value t goes in twice, as the text that texts_window logs and as the caption of the
    // list's Apply button, so one word identifies the language in both places.
    void write_language(const QString& file, const QByteArray& name, const QByteArray& t = "") {
        folder.write("language/" + file, "[Version]\nlanguage=" + name + "\n[T]\nt=" + t +
                                             "\n[Wlanguagelist]\nCb_apply=" + t + "\n");
    }
    w_languagelist* open_list() { return opened(w_languagelist::open_with_parent(nullptr)); }

    // A checked row carries a star after its language name: "English*".
    static QStringList rows(const w_languagelist& list) {
        QStringList shown;
        for (int i = 0; i < list.dw_1->count(); ++i)
            shown << list.dw_1->item(i)->text() +
                         (list.dw_1->item(i)->checkState() == Qt::Checked ? "*" : "");
        return shown;
    }
    static void click_box(w_languagelist* list, int row) {
        // The check box is at the start of the row.
        const QRect place = list->dw_1->visualItemRect(list->dw_1->item(row));
        QTest::mouseClick(list->dw_1->viewport(), Qt::LeftButton, {},
                          QPoint(place.left() + 10, place.center().y()));
    }
};

TEST_F(LanguageList, ListsOrdinaryIniFilesSortedWithoutRegardToCase) {
    write_language("de.ini", "Deutsch");
    write_language("EN.ini", "English");
    write_language("cn.ini", "Chinese");
    write_language("fr.ini", "Francais");
    // A read-only file does not count as ordinary, so Francais is missing from the rows below.
    QFile::setPermissions(folder.file("language/fr.ini"), QFile::ReadOwner);
    write_language(".hidden.ini", "Hidden");
    write_language("notes.txt", "Notes");
    folder.write("language/other.ini", "[Elsewhere]\nlanguage=English\n");
    QDir().mkpath(folder.file("language/folder.ini"));
    // Differs in case from the file EN.ini, which must be marked all the same.
    g_curlanguageinifille = "EN.INI";

    w_languagelist* list = open_list();
    // The order is cn, de, EN, other; a sort that minds case would put EN first. The last row is
    // empty because other.ini has no language name under Version.
    EXPECT_EQ(rows(*list), QStringList({"Chinese", "Deutsch", "English*", ""}));
    // The current row and the mark are separate things: the mark is on row 2.
    EXPECT_EQ(list->dw_1->currentRow(), 0);
}

TEST_F(LanguageList, AMissingFolderIsMadeAndApplyStillRefreshesTheOpenWindows) {
    QStringList log;
    texts_window main("w_main", log);
    w_languagelist* list = open_list();
    EXPECT_TRUE(QDir(folder.file("language")).exists());
    EXPECT_EQ(list->dw_1->count(), 0);
    QTest::mouseClick(list->cb_1, Qt::LeftButton);
    // The window is told although there is no language file; the text after the colon is empty for
    // that reason.
    EXPECT_EQ(log, QStringList{"w_main:"});
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "");
    EXPECT_TRUE(testing_support::wait_for(closed<w_languagelist>));
}

TEST_F(LanguageList, ApplyTellsEveryOpenWindowOfTextsThenRereadsItsOwnTexts) {
    write_language("cn.ini", "Chinese", "cn");
    write_language("en.ini", "English", "en");
    QStringList log;
    std::vector<std::unique_ptr<texts_window>> windows;
    for (const char* name : {"w_study", "w_option", "w_main", "w_newwindow"})
        windows.push_back(std::make_unique<texts_window>(name, log));
    // Named like a real window but not a language_window, so it must not show up in the log:
    // windows are picked by type, not by name.
    QWidget without_texts;
    without_texts.setObjectName("w_login");
    // One inside another window is told by its own window, if at all.
    texts_window inside("inside", log);
    // The parent would delete this stack object if it went first. Declared after the vector, the
    // object is destroyed earlier and leaves its parent by itself.
    inside.setParent(windows.front().get());

    w_languagelist* list = open_list();
    EXPECT_EQ(list->cb_1->text(), "cn");
    click_box(list, 1);
    // Clicking the box of row 1 also took the mark off row 0.
    EXPECT_EQ(rows(*list), QStringList({"Chinese", "English*"}));
    QTest::mouseClick(list->cb_1, Qt::LeftButton);
    // The order in which windows are told is not fixed, so the log is sorted before comparing.
    log.sort();
    EXPECT_EQ(log, QStringList({"w_main:en", "w_newwindow:en", "w_option:en", "w_study:en"}));
    // The closed list can still be read here, since its deletion waits for the event loop.
    EXPECT_EQ(list->cb_1->text(), "en");
    EXPECT_EQ(g_curlanguageinifille, "en.ini");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "en.ini");
    EXPECT_TRUE(testing_support::wait_for(closed<w_languagelist>));
}

TEST_F(LanguageList, UnmarkingCloseAndDoubleClickChangeNothing) {
    write_language("cn.ini", "Chinese");
    write_language("en.ini", "English");
    QStringList log;
    texts_window login("w_login", log);

    w_languagelist* list = open_list();
    click_box(list, 1);
    // A double click in the middle of the row, away from its check box, must not apply the mark.
    QTest::mouseDClick(list->dw_1->viewport(), Qt::LeftButton, {},
                       list->dw_1->visualItemRect(list->dw_1->item(1)).center());
    EXPECT_EQ(g_curlanguageinifille, "cn.ini");
    QTest::mouseClick(list->cb_2, Qt::LeftButton);
    EXPECT_TRUE(testing_support::wait_for(closed<w_languagelist>));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "");

    // A new window, whose mark comes from the language in use; the mark left on English went with
    // the closed one.
    list = open_list();
    EXPECT_EQ(rows(*list), QStringList({"Chinese*", "English"}));
    click_box(list, 0);
    EXPECT_EQ(rows(*list), QStringList({"Chinese", "English"}));
    QTest::mouseClick(list->cb_1, Qt::LeftButton);
    // Applying without a mark still tells the windows, but neither the language nor the stored
    // setting changes.
    EXPECT_EQ(log, QStringList{"w_login:"});
    EXPECT_EQ(g_curlanguageinifille, "cn.ini");
    EXPECT_EQ(getsysinivalue("SYSTEM", "LANGUAGE"), "");
}

TEST_F(LanguageList, WithTwoRowsMarkedApplyTakesTheUpperOne) {
    write_language("a.ini", "A");
    write_language("b.ini", "B");
    write_language("c.ini", "C");
    w_languagelist* list = open_list();
    // Marks set other than by clicking: the grid keeps both.
    list->dw_1->blockSignals(true);
    // The language in use is cn.ini, which is not among these files, so no row was marked on
    // opening and the two marks set here are the only ones.
    list->dw_1->item(1)->setCheckState(Qt::Checked);
    list->dw_1->item(2)->setCheckState(Qt::Checked);
    list->dw_1->blockSignals(false);
    QTest::mouseClick(list->cb_1, Qt::LeftButton);
    EXPECT_EQ(g_curlanguageinifille, "b.ini");
}

} // namespace

#include "w_languagelist_test.moc"
